#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reactive/Observable.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The odds board: for one summon level at a time, each grade's share of the weapon and of the
// magic-book draw, from the very rows and weights the draw uses.
class UiProbPopup : public engine::Component {
 public:
  static constexpr int minLevel = 1;
  static constexpr int maxLevel = 5;

  struct Parts {
    engine::Text& currentLevelTitle;
    engine::Text& description_weapon;
    engine::Text& description_magicBook;
    engine::Text& upgradeOnlyNote;
  };

  explicit UiProbPopup(const Parts& parts)
      : currentLevelTitle(&parts.currentLevelTitle),
        description_weapon(&parts.description_weapon),
        description_magicBook(&parts.description_magicBook),
        upgradeOnlyNote(&parts.upgradeOnlyNote) {}

  engine::Observable<int> currentLevel{1};
  engine::Text* const currentLevelTitle;
  engine::Text* const description_weapon;
  engine::Text* const description_magicBook;
  engine::Text* const upgradeOnlyNote;

  void OnClickLeft();
  void OnClickRight();
  // Each grade of the sheet once, in grade order, with its weight over the level's total.
  static std::string OddsText(GachaKind kind, int shownLevel);
  // The grades that no level draws, for weapons and books alike ("승급으로만 얻는 등급: 유물"), or
  // empty: they are made only by upgrading copies, which their 0 % alone does not tell.
  static std::string UpgradeOnlyText();

  static UiProbPopup& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
