#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/framework/PoolItem.h"

namespace mageborn {

namespace engine {
class SpriteRenderer;
}

// A pooled one-shot effect: every activation replays its particle systems and sprite flashes,
// then the object goes back to its pool.
class ParticleEffect : public PoolItem {
 public:
  explicit ParticleEffect(float disableTime) : disableTime(disableTime) {}

  const float disableTime;
  // The sprite flashes grow from this to their full size while fading out in the second half.
  static constexpr float popScaleFrom = 0.6f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static engine::Routine DisableAfter(ParticleEffect* self);
  struct Flash {
    engine::SpriteRenderer* sprite;
    engine::Vec2 scale;
    engine::Color color;
  };
  std::vector<Flash> flashes_;
};

}  // namespace mageborn
