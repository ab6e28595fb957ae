#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn {

// A platform monsters appear on: anywhere along its top, clear of both ends.
class EnemySpawnPlatform : public engine::Component {
 public:
  engine::Rect colliderWorldRect;
  float minXPos = 0.0f;
  float maxXPos = 0.0f;
  float yPos = 0.0f;
  // How far from the ends and above the top monsters appear.
  explicit EnemySpawnPlatform(float xOffset = 2.0f, float yOffset = 1.0f) : xOffset(xOffset), yOffset(yOffset) {}

  const float xOffset;
  const float yOffset;

  engine::Vec2 GetRandomSpawnPos();

 protected:
  void Awake() override;
};

}  // namespace mageborn
