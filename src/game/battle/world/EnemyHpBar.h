/*
 * Declares a gauge whose fills are shares of an original scale rather than raw sizes. Its owner
 * calls UpdateGauge with hit points, and a private routine moves the grey part over the following
 * frames.
 */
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
  // References make the caller supply all five parts; the bar keeps bare pointers to them, so they
  // must outlive it.
  struct Parts {
    engine::SpriteRenderer& frameRenderer;
    engine::SpriteRenderer& backRenderer;
    engine::SpriteRenderer& greyRenderer;
    engine::SpriteRenderer& greenRenderer;
    engine::GameObject& hardIcon;
  };

  explicit EnemyHpBar(const Parts& parts)
      : frameRenderer(&parts.frameRenderer),
        backRenderer(&parts.backRenderer),
        greyRenderer(&parts.greyRenderer),
        greenRenderer(&parts.greenRenderer),
        hardIcon(&parts.hardIcon) {}

  engine::SpriteRenderer* const frameRenderer;
  engine::SpriteRenderer* const backRenderer;
  engine::SpriteRenderer* const greyRenderer;
  engine::SpriteRenderer* const greenRenderer;
  engine::GameObject* const hardIcon;
  float originYScale = 1.0f;
  // Taken from the green sprite in Awake and used for the grey one too.
  float originXScale = 1.0f;
  static constexpr float decreaseTime = 0.5f;
  // The four renderers take this plus 0 to 3, in the order frame, back, grey, green, all shifted
  // by one random amount.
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
