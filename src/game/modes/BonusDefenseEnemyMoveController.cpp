#include "game/modes/BonusDefenseEnemyMoveController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace mageborn {

void BonusDefenseEnemyMoveController::Initialize(engine::Vec2 moveDir, float moveSpeed) {
  velocity_ = {moveDir.x * moveSpeed, moveDir.y * moveSpeed};
  if (rb != nullptr) rb->SetVelocity(velocity_);
  if (characterView != nullptr) {
    const engine::Vec2 scale = characterView->localScale();
    const float size = std::abs(scale.x);
    characterView->SetLocalScale({moveDir.x > 0 ? -size : size, scale.y});
  }
}

// Landing and bumping would otherwise eat the run: the pace is kept, the fall left to gravity.
void BonusDefenseEnemyMoveController::FixedUpdate() {
  if (rb == nullptr) return;
  rb->SetVelocity({velocity_.x, rb->velocity().y});
}

}  // namespace mageborn
