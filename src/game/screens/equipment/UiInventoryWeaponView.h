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
  engine::Text* title = nullptr;
  WeaponView* weaponView = nullptr;
  engine::GameObject* equipText = nullptr;
  engine::GameObject* hasMask = nullptr;
  engine::GameObject* upgradeButton = nullptr;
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
