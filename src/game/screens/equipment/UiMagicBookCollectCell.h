#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class WeaponView;
struct MagicBookData;
struct MagicBookServerData;

// One magic book's collection level: a spare copy raises it, and the bonus it gives now and next.
class UiMagicBookCollectCell : public engine::Component {
 public:
  static constexpr const char* normalSprite = "images/ui/button_green";
  static constexpr const char* maxLevelSprite = "images/ui/button_grey";

  const MagicBookData* magicBookData = nullptr;
  MagicBookServerData* magicBookServerData = nullptr;
  WeaponView* weaponView = nullptr;
  engine::Image* upgradeButton = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* buttonText = nullptr;
  engine::Text* abilName = nullptr;
  engine::Text* abilDescription = nullptr;
  engine::Text* copiesText = nullptr;
  engine::Text* nameText = nullptr;

  void Initialize(const MagicBookData& row);
  void OnClickUpgradeButton();

  static UiMagicBookCollectCell& Build(engine::Transform& parent);

 private:
  void Refresh();
};

}  // namespace mageborn
