#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class SeletableTab;
class UiInventoryWeaponView;
class UiPetView;
class UiWeaponDetailView;
struct MagicBookData;
struct WeaponData;

// The bag from the menu's 가방 button: every weapon, magic book and pet of the sheets in its
// tab, with the chosen item's details (or the worn pet) beside the list.
class UiEnventoryBoard : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "가방";

  SeletableTab* tabs = nullptr;
  engine::Transform* viewParentWeapon = nullptr;
  engine::Transform* viewParentMagicBook = nullptr;
  engine::Transform* viewParentPet = nullptr;
  UiWeaponDetailView* uiWeaponDetailView = nullptr;
  // Shown in the worn item's place while no magic book is worn.
  engine::GameObject* wornEmpty = nullptr;
  std::vector<UiInventoryWeaponView*> weaponViewContainer;
  std::vector<UiInventoryWeaponView*> magicBookViewContainer;
  std::vector<UiPetView*> petViewContainer;
  // The pets' side: the worn pet and what pets do.
  engine::GameObject* petInfo = nullptr;
  engine::Image* petInfoIcon = nullptr;
  engine::Text* petInfoText = nullptr;

  void OnClickWeaponView(const WeaponData* weaponData, const MagicBookData* magicBookData);
  void RefreshCells();
  void OnSelectTab(int index);
  // Shows the worn weapon or magic book in the details, or the first one when none is worn.
  void OpenWorn(bool magicBook);

  static UiEnventoryBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
