#pragma once

#include "engine/core/Routine.h"
#include "game/framework/PoolItem.h"

namespace mageborn {

// A pooled one-shot effect: every activation replays its particle systems and sprite flashes,
// then the object goes back to its pool.
class ParticleEffect : public PoolItem {
 public:
  float disableTime = 1.0f;

 protected:
  void OnEnable() override;

 private:
  static engine::Routine DisableAfter(ParticleEffect* self);
};

}  // namespace mageborn
