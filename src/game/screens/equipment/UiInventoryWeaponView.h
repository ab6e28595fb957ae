#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class WeaponView;

// One item of the inventory list: its card and name, whether it is equipped or owned, and the
// upgrade button while enough copies are held.
class UiInventoryWeaponView : public engine::Component {
 public:
  struct Parts {
    engine::Text& title;
    WeaponView& weaponView;
    engine::GameObject& equipText;      // shown while equipped
    engine::GameObject& hasMask;        // over the card while not owned
    engine::GameObject& upgradeButton;  // shown while enough copies are held
  };

  explicit UiInventoryWeaponView(const Parts& parts)
      : title(&parts.title),
        weaponView(&parts.weaponView),
        equipText(&parts.equipText),
        hasMask(&parts.hasMask),
        upgradeButton(&parts.upgradeButton) {}

  engine::Text* const title;
  WeaponView* const weaponView;
  engine::GameObject* const equipText;
  engine::GameObject* const hasMask;
  engine::GameObject* const upgradeButton;
  std::function<void(const WeaponData*, const MagicBookData*)> onClickCallBack;
  const WeaponData* weaponData = nullptr;
  const MagicBookData* magicBookData = nullptr;

  void Initialize(const WeaponData* weapon, const MagicBookData* magicBook,
                  std::function<void(const WeaponData*, const MagicBookData*)> onClick);
  void Refresh();
  void OnClickIcon();
  void OnClickUpgradeButton();

  static UiInventoryWeaponView& Build(engine::Transform& parent);
};

}  // namespace mageborn
