#pragma once

#include "engine/core/Component.h"
#include "engine/reactive/Observable.h"
#include "game/data/sheets/EnemyTableData.h"

namespace mageborn {

namespace engine {
class Rigidbody2D;
}

// What walking and flying monsters share: the body and the row that sets their speed.
class EnemyMoveBase : public engine::Component {
 public:
  explicit EnemyMoveBase(engine::Rigidbody2D& rb) : rb(&rb) {}

  engine::Rigidbody2D* const rb;
  engine::Observable<const EnemyTableData*> enemyInfo{nullptr};

  void SetEnemyInfo(const EnemyTableData& row) { enemyInfo.Set(&row); }
  float moveSpeed() const { return enemyInfo.Value() != nullptr ? enemyInfo.Value()->movespeed : 0.0f; }
  virtual void SetKnockBack() {}
};

}  // namespace mageborn
