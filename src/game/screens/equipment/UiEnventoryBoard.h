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

  struct Parts {
    SeletableTab& tabs;
    engine::Transform& viewParentWeapon;  // each list's cells
    engine::Transform& viewParentMagicBook;
    engine::Transform& viewParentPet;
    UiWeaponDetailView& uiWeaponDetailView;
    engine::GameObject& wornEmpty;
    engine::GameObject& petInfo;
    engine::Image& petInfoIcon;
    engine::Text& petInfoText;
  };

  UiEnventoryBoard(const Frame& frame, const Parts& parts)
      : UiGrowthScreen(frame),
        tabs(&parts.tabs),
        viewParentWeapon(&parts.viewParentWeapon),
        viewParentMagicBook(&parts.viewParentMagicBook),
        viewParentPet(&parts.viewParentPet),
        uiWeaponDetailView(&parts.uiWeaponDetailView),
        wornEmpty(&parts.wornEmpty),
        petInfo(&parts.petInfo),
        petInfoIcon(&parts.petInfoIcon),
        petInfoText(&parts.petInfoText) {}

  SeletableTab* const tabs;
  engine::Transform* const viewParentWeapon;
  engine::Transform* const viewParentMagicBook;
  engine::Transform* const viewParentPet;
  UiWeaponDetailView* const uiWeaponDetailView;
  // Shown in the worn item's place while no magic book is worn.
  engine::GameObject* const wornEmpty;
  std::vector<UiInventoryWeaponView*> weaponViewContainer;
  std::vector<UiInventoryWeaponView*> magicBookViewContainer;
  std::vector<UiPetView*> petViewContainer;
  // The pets' side: the worn pet and what pets do.
  engine::GameObject* const petInfo;
  engine::Image* const petInfoIcon;
  engine::Text* const petInfoText;

  void OnClickWeaponView(const WeaponData* weaponData, const MagicBookData* magicBookData);
  void RefreshCells();
  // The worn pet's side: its icon, name and effects, or that none is out.
  void RefreshPetInfo();
  void OnSelectTab(int index);
  // Shows the worn weapon or magic book in the details, or the first one when none is worn.
  void OpenWorn(bool magicBook);

  static UiEnventoryBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
