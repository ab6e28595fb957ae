#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

struct EnemyTableData;

// One monster of the collection: its souls against the souls a level takes, its level and bonus,
// and the absorb and buy buttons.
class UiCollectionCell : public engine::Component {
 public:
  struct Parts {
    engine::Image& picture;
    engine::Text& title;
    engine::Text& gaugeDescription;  // the souls held against the souls a level takes
    engine::Text& levelText;
    engine::Text& abilityText;
    engine::GameObject& upgradeButton;     // absorbs souls
    engine::Text* updateButtonText;        // its label, if it has one
    engine::GameObject& upgradeGemButton;  // buys the level for blue stones
    engine::Text* updateGemButtonText;     // its price, if it has a label
  };

  explicit UiCollectionCell(const Parts& parts)
      : picture(&parts.picture),
        title(&parts.title),
        gaugeDescription(&parts.gaugeDescription),
        levelText(&parts.levelText),
        abilityText(&parts.abilityText),
        upgradeButton(&parts.upgradeButton),
        updateButtonText(parts.updateButtonText),
        upgradeGemButton(&parts.upgradeGemButton),
        updateGemButtonText(parts.updateGemButtonText) {}

  const EnemyTableData* tableData = nullptr;
  engine::Image* const picture;
  engine::Text* const title;
  engine::Text* const gaugeDescription;
  engine::Text* const levelText;
  engine::Text* const abilityText;
  engine::GameObject* const upgradeButton;
  engine::Text* const updateButtonText;
  engine::GameObject* const upgradeGemButton;
  engine::Text* const updateGemButtonText;

  void Initialize(const EnemyTableData& row, int materialIdx);
  void OnClickCollectButton();
  void OnClickCollectionByGemButton();
  void CollectByGem();

  static UiCollectionCell& Build(engine::Transform& parent);

 private:
  void WhenLevelChanged(int level);
};

}  // namespace mageborn
