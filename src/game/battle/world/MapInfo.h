#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Signal.h"
#include "game/data/sheets/EnemyTableData.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

class Enemy;
class EnemySpawnPlatform;

// The loaded stage map: keeps it populated in batches, reports the live count and the time to
// the next batch, and handles the player's death in the field.
class MapInfo : public SingletonComponent<MapInfo> {
 public:
  // Where monsters may appear (a box) and the camera's bounds (a polygon; none keeps the camera free).
  struct Definition {
    engine::Vec2 min;
    engine::Vec2 max;
    std::vector<engine::Vec2> cameracollider;
  };

  explicit MapInfo(Definition definition = {})
      : SingletonComponent(false),
        cameracollider(std::move(definition.cameracollider)),
        min(definition.min),
        max(definition.max) {}

  std::vector<EnemySpawnPlatform*> spawnPlatforms;
  std::vector<EnemyTableData> spawnEnemyData;
  std::vector<Enemy*> spawnedEnemyList;
  int maxEnemy = 0;
  const std::vector<engine::Vec2> cameracollider;
  engine::Signal<> whenSpawnedEnemyCountChanged;
  engine::Observable<float> spawnGaugeValue{0.0f};
  const engine::Vec2 min;
  const engine::Vec2 max;
  engine::RoutineHandle gaugeRoutine;

  static constexpr const char* DeadMessage = "플레이어가 사망했습니다.\n경험치 50%를 잃습니다.";

  engine::Vec2 GetRandomPos();
  void EnemyRemoveCallBack(Enemy& enemy);
  engine::Routine UpdateGauge(float spawnDelay);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Routine SpawnRoutine(MapInfo* self);
  void SpawnOne(const EnemyTableData& row);
  void WhenPlayerDead();
};

}  // namespace mageborn
