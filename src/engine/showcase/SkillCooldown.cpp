/*
 * Runs the cooldown down to zero, then counts the rest until the skill casts itself, and passes
 * the remaining fraction to the cover.
 */
#include "engine/showcase/SkillCooldown.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace mageborn::engine {

void SkillCooldown::Update() {
  const float dt = time().deltaTime();
  if (left_ > 0) {
    left_ = std::max(0.0f, left_ - dt);
  } else if (autoCastAfter >= 0) {
    rest_ += dt;
    if (rest_ >= autoCastAfter) Start();
  }
  if (cover != nullptr) cover->fillAmount = fractionLeft();
}

}  // namespace mageborn::engine
