#pragma once

#include <array>

#include "engine/core/Math.h"
#include "game/battle/world/EnemyMoveBase.h"

namespace mageborn {

// A flying monster: loops through ten random points of the map's open area.
class FlyEnemyMoveController : public EnemyMoveBase {
 public:
  using EnemyMoveBase::EnemyMoveBase;

  std::array<engine::Vec2, 10> movePointContainer{};
  int nextPointIndex = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace mageborn
