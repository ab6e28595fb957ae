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

  struct Parts {
    WeaponView& weaponView;
    engine::Image* upgradeButton;  // the level-up button's face, if it has one
    engine::Text& levelText;
    engine::Text* buttonText;  // the level-up button's label, if it has one
    engine::Text& abilName;
    engine::Text& abilDescription;
    engine::Text& copiesText;
    engine::Text& nameText;
  };

  explicit UiMagicBookCollectCell(const Parts& parts)
      : weaponView(&parts.weaponView),
        upgradeButton(parts.upgradeButton),
        levelText(&parts.levelText),
        buttonText(parts.buttonText),
        abilName(&parts.abilName),
        abilDescription(&parts.abilDescription),
        copiesText(&parts.copiesText),
        nameText(&parts.nameText) {}

  const MagicBookData* magicBookData = nullptr;
  MagicBookServerData* magicBookServerData = nullptr;
  WeaponView* const weaponView;
  engine::Image* const upgradeButton;
  engine::Text* const levelText;
  engine::Text* const buttonText;
  engine::Text* const abilName;
  engine::Text* const abilDescription;
  engine::Text* const copiesText;
  engine::Text* const nameText;

  void Initialize(const MagicBookData& row);
  void OnClickUpgradeButton();

  static UiMagicBookCollectCell& Build(engine::Transform& parent);

 private:
  void Refresh();
};

}  // namespace mageborn
