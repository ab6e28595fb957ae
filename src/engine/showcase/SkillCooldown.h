#pragma once

#include "engine/core/Component.h"

namespace mageborn::engine {

class Image;

// Sweeps a radial cover away over a skill's cooldown. In the showcase the skill also casts
// itself after a short rest, so a still picture always catches the sweep.
class SkillCooldown : public Component {
 public:
  Image* cover = nullptr;
  float duration = 3.0f;
  float autoCastAfter = 1.0f;  // seconds of rest before casting again; negative never

  // Starts with this fraction of the cooldown left.
  void Start(float fractionLeft = 1.0f) {
    left_ = duration * fractionLeft;
    rest_ = 0;
  }
  bool running() const { return left_ > 0; }
  float fractionLeft() const { return duration > 0 ? left_ / duration : 0; }

 protected:
  void Update() override;

 private:
  float left_ = 0;
  float rest_ = 0;
};

}  // namespace mageborn::engine
