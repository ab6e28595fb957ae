#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace mageborn {

namespace engine {
class SpriteRenderer;
class GameObject;
}  // namespace engine

// The bar over a monster: green drops at once, grey follows it down over half a second.
class EnemyHpBar : public engine::Component {
 public:
  engine::SpriteRenderer* frameRenderer = nullptr;
  engine::SpriteRenderer* backRenderer = nullptr;
  engine::SpriteRenderer* greyRenderer = nullptr;
  engine::SpriteRenderer* greenRenderer = nullptr;
  engine::GameObject* hardIcon = nullptr;
  float originYScale = 1.0f;
  float originXScale = 1.0f;
  static constexpr float decreaseTime = 0.5f;
  static constexpr int minOrderInLayer = 99;

  void UpdateGauge(float current, float max);
  void SetHardIcon(bool show);
  float greenScale() const;
  float greyScale() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static engine::Routine GreyRoutine(EnemyHpBar* self);
  void SetScale(engine::SpriteRenderer* bar, float fill);
  float Fill(engine::SpriteRenderer* bar) const;
  engine::RoutineHandle greyRoutine_;
};

}  // namespace mageborn
