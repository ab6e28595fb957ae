#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
class UiAnimator;
}  // namespace engine

// The remaining-monster counter with the spawn gauge under it.
class RemainEnemyView : public engine::Component {
 public:
  engine::GameObject* rootObject = nullptr;
  engine::Text* remainEnemyText = nullptr;
  engine::GameObject* spawnGaugeObject = nullptr;
  engine::Image* spawnGauge = nullptr;
  engine::UiAnimator* animator = nullptr;
  std::string animName = "Play";

  static RemainEnemyView& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  static engine::Routine StartRoutineBody(RemainEnemyView* self);
  void Initialize();
  void UpdateText();
};

}  // namespace mageborn
