/*
 * Runs one attempt at a tower floor, from spawning its monsters to paying for the clear. A second
 * after Start, SpawnFloor places the floor's pack and gives each enemy a death callback. The last
 * death, the mage's death and the end of the countdown all go through SetState, which lets only
 * the first of them through. WhenStateChanged then ranks and records a clear before EndAttempt
 * removes the survivors and shows the result. The floor number is read afresh from the player's
 * data each time, so whatever needs the cleared floor must run before RecordClear raises it.
 */
#include "game/modes/InfiniteTowerManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/world/Enemy.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/modes/UiInfinityTowerResult.h"
#include "game/screens/social/RankManager.h"

namespace mageborn {

namespace {
void Notice(const std::string& text) {
  PopupManager::Instance().ShowConfirmPopup(CommonString::Notice, text, {}, true);
}
}  // namespace

// The table keeps the floor as a floating value, so it is floored to a whole index. The result
// goes up by one as soon as RecordClear has stored the next floor.
int InfiniteTowerManager::CurrentFloor() {
  return static_cast<int>(std::floor(DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::currentFloorIdx)));
}

void InfiniteTowerManager::Start() {
  ContentsManagerBase::Start();
  Own(contentsState.SubscribeChanges([this](const ContentsState& state) { WhenStateChanged(state); }));
  // Null: no mage between maps or once it is torn down.
  if (PlayerStatusController* player = PlayerStatusController::InstanceOrNull()) {
    Own(player->whenPlayerDead.Subscribe([this] { SetState(ContentsState::Dead); }));
  }
  // The lambda captures nothing and takes the manager as an argument: a coroutine keeps its
  // parameters in its frame, while captures would die with the temporary lambda before the wait is
  // over.
  StartRoutine([](InfiniteTowerManager* self) -> engine::Routine {
    co_await engine::Wait(1.0);
    self->SpawnFloor();
  }(this));
}

// The floor's pack, made while the map loads rather than as the floor comes.
void InfiniteTowerManager::PrewarmFight(BattleObjectManager& pools) {
  const EnemyTableData* row = GetSpawnedEnemy(CurrentFloor());
  const TowerTableData* floor = TableManager::Instance().TowerTableData().Find(CurrentFloor());
  if (row != nullptr && floor != nullptr && floor->spawnnum > 0) {
    // The key has to match the one SpawnFloor passes to GetItem, or the prepared objects would not
    // be the ones it asks for.
    pools.Prewarm("Enemy/" + row->templatename, static_cast<size_t>(floor->spawnnum));
  }
}

// The argument is ignored: the row is built for the current floor whatever is passed. The pointer
// leads to towerEnemy_, which the next call overwrites, so it must not be kept as a record of an
// earlier floor.
const EnemyTableData* InfiniteTowerManager::GetSpawnedEnemy(int) {
  const TowerTableData* floor = TableManager::Instance().TowerTableData().Find(CurrentFloor());
  if (floor == nullptr) return nullptr;
  // Starting from an empty row keeps values of an earlier call out of the fields not set below.
  towerEnemy_ = EnemyTableData{};
  towerEnemy_.templatename = floor->materialtype;
  towerEnemy_.attackpower = floor->attackpower;
  towerEnemy_.movespeed = floor->movespeed;
  towerEnemy_.hp = floor->hp;
  towerEnemy_.knockbackpower = floor->knockbackpower;
  return &towerEnemy_;
}

void InfiniteTowerManager::SpawnFloor() {
  const int floorIdx = CurrentFloor();
  const EnemyTableData* row = GetSpawnedEnemy(floorIdx);
  const TowerTableData* floor = TableManager::Instance().TowerTableData().Find(floorIdx);
  if (row == nullptr || floor == nullptr) {
    Notice(NoFloorData + std::to_string(floorIdx));
    return;
  }
  // Null: none between maps, or in a mode built for a test without pools.
  BattleObjectManager* pools = BattleObjectManager::InstanceOrNull();
  if (pools == nullptr) return;
  for (int i = 0; i < floor->spawnnum; ++i) {
    engine::GameObject* object = pools->GetItem("Enemy/" + row->templatename);
    Enemy* enemy = object != nullptr ? object->GetComponent<Enemy>() : nullptr;
    // An object without an Enemy is not listed, so the clear does not wait for it.
    if (enemy == nullptr) continue;
    // A random point of the unit disc, so the pack does not stand in one spot.
    const float angle = random().Range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the disc's area; a plain random radius would
    // crowd them at the centre. A value of 0.25 gives radius 0.5, the circle that holds a quarter
    // of the area.
    const float radius = std::sqrt(random().Value());
    object->transform().SetPosition({enemySpawnPos.x + random().Range(-2.0f, 2.0f) + radius * std::cos(angle),
                                     enemySpawnPos.y + radius * std::sin(angle)});
    object->transform().SetLocalScale({EnemyScale, EnemyScale});
    // The enemy may call back after the manager is gone, so the lifetime token is checked before
    // the captured pointer is used.
    enemy->enemyDeadCallBack = [this, alive = lifetime()](Enemy& e) {
      if (!alive.expired()) WhenEnemyDead(e);
    };
    enemy->Initialize(*row);
    spawnedEnemyList.push_back(enemy);
  }
}

// An enemy counts once: its callback is dropped and it leaves the list, and one that is not listed
// changes nothing. With three spawned, the third death empties the list and brings the clear.
void InfiniteTowerManager::WhenEnemyDead(Enemy& enemy) {
  enemy.enemyDeadCallBack = nullptr;
  auto it = std::find(spawnedEnemyList.begin(), spawnedEnemyList.end(), &enemy);
  if (it == spawnedEnemyList.end()) return;
  spawnedEnemyList.erase(it);
  if (spawnedEnemyList.empty()) SetState(ContentsState::Clear);
}

void InfiniteTowerManager::SetState(ContentsState state) {
  if (contentsState.Value() != ContentsState::Fight) return;
  contentsState.Set(state);
}

void InfiniteTowerManager::WhenStateChanged(ContentsState state) {
  if (state == ContentsState::Clear) {
    // The ranking holds the index of the highest floor cleared, read before it is raised.
    // Null: rankings exist only with a back-end; without one the score stays local.
    if (RankManager* ranks = RankManager::InstanceOrNull())
      ranks->UpdatInfinityTower_Score(static_cast<float>(CurrentFloor()));
    // Must come before EndAttempt, which hands the rewardDatas filled here to the result screen.
    RecordClear();
  }
  if (state != ContentsState::Fight) EndAttempt(state);
}

// Without a row for the floor, nothing is paid and the floor stays as it was, but the attempt
// still ends and the result shows no rewards.
void InfiniteTowerManager::RecordClear() {
  const int floorIdx = CurrentFloor();
  const TowerTableData* floor = TableManager::Instance().TowerTableData().Find(floorIdx);
  if (floor == nullptr) {
    Notice(BadFloorIdx + std::to_string(floorIdx));
    return;
  }
  DatabaseManager& db = DatabaseManager::Instance();
  const auto kind = static_cast<Item_Type>(floor->rewardtype);
  rewardDatas = std::vector<RewardData>{{kind, floor->rewardvalue}};
  std::vector<DatabaseManager::TransactionOp> ops;
  // The local value changes first because the operation below is asked for by kind alone, without
  // the amount. The floor follows the same order.
  db.AddLocalValue(kind, floor->rewardvalue);
  if (auto op = db.GetItemTypeTransactionValue(kind)) ops.push_back(std::move(*op));
  // Clearing floor 12 stores 13. The reward and the new floor travel in one transaction, so they
  // are sent together.
  db.userInfoTable.SetLocal(UserInfoTable::currentFloorIdx, static_cast<float>(floorIdx + 1));
  ops.push_back(db.userInfoTable.Operation(std::vector<std::string>{UserInfoTable::currentFloorIdx}));
  db.SendTransaction(std::move(ops), true, {}, {});
}

void InfiniteTowerManager::EndAttempt(ContentsState state) {
  for (Enemy* enemy : spawnedEnemyList) {
    // Dropped before the object is switched off, so that a survivor's removal cannot be reported
    // as a kill. After a clear by the last death the list is already empty.
    enemy->enemyDeadCallBack = nullptr;
    enemy->gameObject().SetActive(false);
  }
  spawnedEnemyList.clear();
  // On TimerEnd the countdown has run out by itself; the other endings have to stop it.
  if (state != ContentsState::TimerEnd) StopTimer();
  if (state == ContentsState::Clear && DatabaseManager::IsInstance()) {
    DatabaseManager::Instance().UpdateDailyMission(DailyMissionKey::ClearInfinityTower, 1);
  }
  if (uiInfinityTowerResult != nullptr) uiInfinityTowerResult->Initialize(state, rewardDatas);
}

}  // namespace mageborn
