#pragma once

#include "engine/core/Math.h"
#include "game/battle/world/EnemyMoveBase.h"

namespace mageborn {

namespace engine {
class Transform;
}

// Runs straight at the defense wall at one speed, facing where it goes.
class BonusDefenseEnemyMoveController : public EnemyMoveBase {
 public:
  // The look it turns to face the run; none when the template has no view.
  BonusDefenseEnemyMoveController(engine::Rigidbody2D& rb, engine::Transform* characterView)
      : EnemyMoveBase(rb), characterView(characterView) {}

  engine::Transform* const characterView;

  void Initialize(engine::Vec2 moveDir, float moveSpeed);

 protected:
  void FixedUpdate() override;

 private:
  engine::Vec2 velocity_;
};

}  // namespace mageborn
