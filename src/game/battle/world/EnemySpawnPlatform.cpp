#include "game/battle/world/EnemySpawnPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"

namespace mageborn {

void EnemySpawnPlatform::Awake() {
  // The platform's own box, whatever the map gave it.
  const engine::BoxCollider2D* collider = GetComponent<engine::BoxCollider2D>();
  if (collider == nullptr) return;
  // The box's edge midpoints in world units, so the platform's scale and parent count.
  const engine::Vec2 half = collider->size() * 0.5f;
  const engine::Vec2 c = collider->offset();
  const engine::Vec2 left = transform().TransformPoint({c.x - half.x, c.y});
  const engine::Vec2 right = transform().TransformPoint({c.x + half.x, c.y});
  const engine::Vec2 bottom = transform().TransformPoint({c.x, c.y - half.y});
  const engine::Vec2 top = transform().TransformPoint({c.x, c.y + half.y});
  colliderWorldRect = {left.x, bottom.y, right.x - left.x, top.y - bottom.y};
  minXPos = left.x;
  maxXPos = right.x;
  yPos = top.y;
}

engine::Vec2 EnemySpawnPlatform::GetRandomSpawnPos() {
  return {random().Range(minXPos + xOffset, maxXPos - xOffset), yPos + yOffset};
}

}  // namespace mageborn
