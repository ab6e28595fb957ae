/*
 * Wakes a mover by looking up, on its own object, whichever of its two part pointers is null.
 */
#include "game/battle/world/EnemyMoveBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/world/Enemy.h"

namespace mageborn {

void EnemyMoveBase::Awake() {
  if (rb == nullptr) rb = GetComponent<engine::Rigidbody2D>();
  if (enemyData == nullptr) enemyData = GetComponent<Enemy>();
}

}  // namespace mageborn
