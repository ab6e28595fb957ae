/*
 * Declares a HUD component that takes its widgets as references in Parts and keeps them as const
 * pointers, with Build as the factory and Start as the way into the private update methods.
 */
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
  struct Parts {
    engine::GameObject& rootObject;
    engine::Text& remainEnemyText;
    engine::GameObject& spawnGaugeObject;
    engine::Image& spawnGauge;
    engine::UiAnimator& animator;  // on the count, the pop of each change
  };

  explicit RemainEnemyView(const Parts& parts)
      : rootObject(&parts.rootObject),
        remainEnemyText(&parts.remainEnemyText),
        spawnGaugeObject(&parts.spawnGaugeObject),
        spawnGauge(&parts.spawnGauge),
        animator(&parts.animator) {}

  // These five are set once and never deleted here; built from references, they must point to
  // widgets that live as long as the view.
  engine::GameObject* const rootObject;
  engine::Text* const remainEnemyText;
  engine::GameObject* const spawnGaugeObject;
  engine::Image* const spawnGauge;
  engine::UiAnimator* const animator;
  // Build registers the animation and UpdateText triggers it through this one name, which keeps
  // the two in step.
  static inline const std::string animName = "Play";

  static RemainEnemyView& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  static engine::Routine StartRoutineBody(RemainEnemyView* self);
  void Initialize();
  void UpdateText();
};

}  // namespace mageborn
