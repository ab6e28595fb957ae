#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Transform;
}

class SeletableTab;
class UiInventoryWeaponView;
class UiWeaponDetailView;
struct MagicBookData;
struct WeaponData;

// The bag from the menu's 가방 button: every weapon and every magic book of the sheets in its
// tab, and the chosen one's details beside the list.
class UiEnventoryBoard : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "가방";

  SeletableTab* tabs = nullptr;
  engine::Transform* viewParentWeapon = nullptr;
  engine::Transform* viewParentMagicBook = nullptr;
  UiWeaponDetailView* uiWeaponDetailView = nullptr;
  std::vector<UiInventoryWeaponView*> weaponViewContainer;
  std::vector<UiInventoryWeaponView*> magicBookViewContainer;

  void OnClickWeaponView(const WeaponData* weaponData, const MagicBookData* magicBookData);
  void RefreshCells();

  static UiEnventoryBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
