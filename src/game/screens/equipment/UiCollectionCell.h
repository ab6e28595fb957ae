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
  const EnemyTableData* tableData = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* title = nullptr;
  engine::Text* gaugeDescription = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* abilityText = nullptr;
  engine::GameObject* upgradeButton = nullptr;
  engine::Text* updateButtonText = nullptr;
  engine::GameObject* upgradeGemButton = nullptr;
  engine::Text* updateGemButtonText = nullptr;

  void Initialize(const EnemyTableData& row, int materialIdx);
  void OnClickCollectButton();
  void OnClickCollectionByGemButton();
  void CollectByGem();

  static UiCollectionCell& Build(engine::Transform& parent);

 private:
  void WhenLevelChanged(int level);
};

}  // namespace mageborn
