#include "game/battle/world/FlyEnemyMoveController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/world/MapInfo.h"

namespace mageborn {

void FlyEnemyMoveController::OnEnable() {
  // Platforms and turning walls must not hold a flyer: pressed under a platform on the way to a
  // point above it, it hung there for good, out of reach of the forward strikes.
  if (rb != nullptr) {
    rb->SetGravityScale(0.0f);
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  // Null: none between maps, or in a field built without one.
  if (MapInfo* map = MapInfo::InstanceOrNull()) {
    for (engine::Vec2& point : movePointContainer) point = map->GetRandomPos();
  } else {
    movePointContainer.fill(transform().position());
  }
  nextPointIndex = 0;
}

void FlyEnemyMoveController::Update() {
  const engine::Vec2 position = transform().position();
  engine::Vec2 to = movePointContainer[static_cast<size_t>(nextPointIndex)] - position;
  if (std::hypot(to.x, to.y) < 1.0f) {
    nextPointIndex = (nextPointIndex + 1) % static_cast<int>(movePointContainer.size());
    to = movePointContainer[static_cast<size_t>(nextPointIndex)] - position;
  }
  const float length = std::hypot(to.x, to.y);
  if (rb != nullptr) rb->SetVelocity(length > 0 ? to * (moveSpeed() / length) : engine::Vec2{});
}

}  // namespace mageborn
