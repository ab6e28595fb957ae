/*
 * Plays the side modes for an automated run, as a state machine advanced by Step. On the field it
 * tries the defense, the tower and the raid in that order, then a raid sweep. Once a mode is
 * entered, Play takes over until the attempt ends and is recorded, and Finish sends the player
 * back to the field. in_ and returning_ hold the current phase, while lastDay_ keeps each mode to
 * one try a day. Report and Line turn the records into JSON and a short summary.
 */
#include "game/modes/BalanceModePolicy.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/auto/FieldAutoHuntPlayer.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/world/Enemy.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/BonusDefenseManager.h"
#include "game/modes/ContentsMapTemplates.h"
#include "game/modes/GameManager.h"
#include "game/modes/InfiniteTowerManager.h"
#include "game/modes/SingleRaidEnemy.h"
#include "game/modes/SingleRaidManager.h"

namespace mageborn {

namespace {

// Days are whole blocks of 86400 game seconds counted from 0, so the starting value of -1 in
// lastDay_ never matches the first day.
int Day(double gameSeconds) { return static_cast<int>(gameSeconds / 86400.0); }

int Tickets() { return static_cast<int>(std::floor(DatabaseManager::Instance().goodsTable.Value(GoodsTable::Ticket))); }

// The field's mage as the driver moves it; null between scenes.
AutoHuntPlayer* Mage() {
  // Null: between scenes.
  PlayerMoveController* mover = PlayerMoveController::InstanceOrNull();
  return mover != nullptr ? mover->gameObject().GetComponent<FieldAutoHuntPlayer>() : nullptr;
}

nlohmann::json RewardsJson(const std::vector<RewardData>& rewards) {
  nlohmann::json out = nlohmann::json::object();
  for (const RewardData& r : rewards) out[std::to_string(static_cast<int>(r.itemType))] = r.amount;
  return out;
}

// Adds up the amounts of one item type across all rows; no matching row gives 0.
long long Paid(const std::vector<RewardData>& rewards, Item_Type type) {
  long long sum = 0;
  for (const RewardData& r : rewards) sum += r.itemType == type ? r.amount : 0;
  return sum;
}

}  // namespace

// The hooks capture this, so the policy has to stay at one address: those of a copy would still
// call into the first object.
BalanceModePolicy::BalanceModePolicy() {
  // The run has no ranking to ask: the registered score is the best this run has made.
  bossEntry_.requestScore = [this](std::function<void(std::optional<float>)> answer) {
    answer(bestScore_ ? std::optional<float>(static_cast<float>(*bestScore_)) : std::nullopt);
  };
  bossEntry_.confirm = [](const std::string&, std::function<void()> yes, std::function<void()>) { yes(); };
  // The rewards go to the newest sweep, so TrySweep has to add its record before it asks for the
  // sweep.
  bossEntry_.whenSwept = [this](const std::vector<RewardData>& rewards) {
    if (!sweeps_.empty()) sweeps_.back().rewards = rewards;
  };
}

// Gives a mode's place in lastDay_. Everything but the defense and the tower lands in slot 2,
// which the raid uses.
int BalanceModePolicy::Slot(ContentsType type) {
  switch (type) {
    case ContentsType::BonusDefense:
      return 0;
    case ContentsType::InfiniteTower:
      return 1;
    default:
      return 2;
  }
}

// Null when every boss is locked; the raid entry and the sweep then both give up.
const BossTableData* BalanceModePolicy::Boss() {
  for (const auto& [id, row] : TableManager::Instance().BossTableData()) {
    if (!row->islock) return row;
  }
  return nullptr;
}

// True means this policy holds the step: a mode, a request or the way back is under way, or one
// was just started. False means it has nothing to do now.
bool BalanceModePolicy::Step(double gameSeconds) {
  GameManager& gm = GameManager::Instance();
  // The run builds the bare field, without the shell that registers the modes' maps.
  ContentsMapTemplates::Register(gm.engine().resources());
  if (returning_) {
    // Until the field is back with its mage: the run's own rules would act on the mode's scene.
    // Null: no mode is on while the field plays; no mage while a scene loads.
    if (ContentsManagerBase::InstanceOrNull() != nullptr || PlayerStatusController::InstanceOrNull() == nullptr)
      return true;
    returning_ = false;
  }
  if (in_ != ContentsType::NormalField) return Play();
  if (entry_.pending() || bossEntry_.pending()) return true;
  if (gm.contentsType != ContentsType::NormalField) return false;
  const int day = Day(gameSeconds);
  for (ContentsType type : {ContentsType::BonusDefense, ContentsType::InfiniteTower, ContentsType::SingleRaid}) {
    if (lastDay_[Slot(type)] != day && Enter(type, gameSeconds)) return true;
  }
  return TrySweep(day, gameSeconds);
}

bool BalanceModePolicy::Enter(ContentsType type, double gameSeconds) {
  const int day = Day(gameSeconds);
  if (type == ContentsType::SingleRaid) {
    const BossTableData* boss = Boss();
    if (boss == nullptr || BossContentsEntry::Refusal(*boss)) return false;
    // The day is marked before the attempt, so a TryEnter that fails is not repeated until the
    // next day. A Refusal returns earlier and leaves the day open, so it is asked again on a later
    // step.
    lastDay_[Slot(type)] = day;
    if (!bossEntry_.TryEnter(*boss)) return false;
  } else {
    if (ContentsEntry::Refusal(type)) return false;
    lastDay_[Slot(type)] = day;
    // Read before the entry and kept for the attempt's record, which is written only when the
    // fight is over.
    towerFloor_ = InfiniteTowerManager::CurrentFloor();
    if (!entry_.TryEnter(type)) return false;
  }
  // From here Step hands over to Play, even while the mode's manager does not exist yet.
  in_ = type;
  enteredAt_ = gameSeconds;
  return true;
}

bool BalanceModePolicy::TrySweep(int day, double gameSeconds) {
  const BossTableData* boss = Boss();
  // One ticket stays for the next day's entry.
  const int spare = Tickets() - 1;
  if (!bestScore_ || day == lastSweepDay_ || spare <= 0 || boss == nullptr || BossContentsEntry::Refusal(*boss))
    return false;
  lastSweepDay_ = day;
  // The largest of the board's toggles the spare tickets cover.
  const int count = spare >= 30 ? 30 : spare >= 10 ? 10 : 1;
  sweeps_.push_back({gameSeconds / 60.0, count, *bestScore_, {}});
  if (!bossEntry_.TrySweep(*boss, count)) {
    // Takes the record back, as nothing was swept. lastSweepDay_ stays set, so there is no second
    // try that day.
    sweeps_.pop_back();
    return false;
  }
  return true;
}

bool BalanceModePolicy::Play() {
  GameManager& gm = GameManager::Instance();
  // Null: on the field, between modes.
  ContentsManagerBase* mode = ContentsManagerBase::InstanceOrNull();
  // No manager means either that the mode is still on its way or that the entry failed. Failure
  // shows as nothing pending with the contents type still on the field; in any other case the
  // policy waits.
  if (mode == nullptr) {
    // A write that failed refunds the entry and leaves the player on the field.
    if (!entry_.pending() && !bossEntry_.pending() && gm.contentsType == ContentsType::NormalField) {
      in_ = ContentsType::NormalField;
      return false;
    }
    return true;
  }
  const double minute = enteredAt_ / 60.0;
  if (auto* defense = dynamic_cast<BonusDefenseManager*>(mode)) {
    // Auto-hunt plays it; until the countdown ends.
    if (!defense->ended()) return true;
    // The results are copied out before Finish, which starts loading the field.
    defense_.push_back({minute, defense->enemyDeadCount.Value(), defense->paidGems()});
    Finish();
    return true;
  }
  // Auto-hunt has no target here, and would hold the mage still every frame.
  if (AutoManager::Instance().IsAutoMode()) AutoManager::Instance().SetAuto(false);
  AutoHuntPlayer* mage = Mage();
  if (auto* tower = dynamic_cast<InfiniteTowerManager*>(mode)) {
    const ContentsState state = tower->contentsState.Value();
    // Every state but Fight ends the attempt, and only Clear counts as a cleared floor.
    if (state != ContentsState::Fight) {
      TowerAttempt attempt{minute, towerFloor_, state == ContentsState::Clear, 0, Item_Type::BlueStone};
      // Just the first reward is recorded; with none, the attempt keeps an amount of 0.
      if (tower->rewardDatas && !tower->rewardDatas->empty()) {
        attempt.rewardType = tower->rewardDatas->front().itemType;
        attempt.reward = tower->rewardDatas->front().amount;
      }
      tower_.push_back(attempt);
      Finish();
      return true;
    }
    const Enemy* nearest = nullptr;
    float best = 0;
    // Finds the closest active enemy; at equal distance the earlier one in the list stays. Without
    // a mage all are skipped and nearest remains null.
    for (const Enemy* enemy : tower->spawnedEnemyList) {
      if (mage == nullptr || !enemy->gameObject().activeInHierarchy()) continue;
      const float d = engine::Vec2::Distance(enemy->transform().position(), mage->Position());
      if (nearest == nullptr || d < best) {
        nearest = enemy;
        best = d;
      }
    }
    if (mage != nullptr && nearest != nullptr) {
      driver_.Step(*mage, nearest->transform().position());
    } else if (mage != nullptr) {
      driver_.Idle(*mage);
    }
    return true;
  }
  if (auto* raid = dynamic_cast<SingleRaidManager*>(mode)) {
    if (raid->contentsState.Value() != ContentsState::Fight) {
      const double score = raid->damageAmount.Value();
      raid_.push_back(
          {minute, raid->bossTableData.id, score, SingleRaidManager::RewardAmounts(raid->bossTableData, score, 1)});
      // This score is what requestScore answers and what TrySweep waits for, so the first finished
      // raid opens sweeping, even with a score of 0.
      if (!bestScore_ || score > *bestScore_) bestScore_ = score;
      Finish();
      return true;
    }
    const SingleRaidEnemy* boss = raid->singleRaidEnemy;
    if (mage != nullptr && boss != nullptr && boss->gameObject().activeInHierarchy()) {
      driver_.Step(*mage, boss->transform().position());
    } else if (mage != nullptr) {
      driver_.Idle(*mage);
    }
    return true;
  }
  return true;
}

// Call it after the attempt is recorded. in_ is cleared at once, but returning_ makes Step wait
// until the mode's manager is gone and the player exists again, so no new entry starts during the
// load.
void BalanceModePolicy::Finish() {
  in_ = ContentsType::NormalField;
  returning_ = true;
  if (AutoHuntPlayer* mage = Mage()) driver_.Idle(*mage);
  // As the result popup's return button does.
  GameManager::Instance().LoadNormalField();
}

// True only when the defense has not been tried today and its entry is refused for lack of gems.
// If it is refused for another reason, or could be entered already, there is nothing to save for.
bool BalanceModePolicy::KeepsGems(double gameSeconds) const {
  if (Day(gameSeconds) == lastDay_[Slot(ContentsType::BonusDefense)]) return false;
  const auto refusal = ContentsEntry::Refusal(ContentsType::BonusDefense);
  return refusal && *refusal == ContentsEntry::NoGems;
}

// Writes everything under the "modes" key, replacing what was there. Minutes are game time at the
// entry or the sweep, not at the end of the fight.
void BalanceModePolicy::Report(nlohmann::json& report) const {
  nlohmann::json defense = nlohmann::json::array();
  long long defenseGems = 0;
  for (const Attempt& a : defense_) {
    // The JSON library reads a brace list as an object when each element is a pair that starts
    // with a string, so a new field has to keep that shape.
    defense.push_back({{"minute", a.minute}, {"kills", a.kills}, {"gems", a.gems}});
    defenseGems += a.gems;
  }
  nlohmann::json tower = nlohmann::json::array();
  int floorsCleared = 0;
  for (const TowerAttempt& a : tower_) {
    tower.push_back({{"minute", a.minute},
                     {"floor", a.floor},
                     {"cleared", a.cleared},
                     {"rewardType", static_cast<int>(a.rewardType)},
                     {"reward", a.reward}});
    floorsCleared += a.cleared ? 1 : 0;
  }
  nlohmann::json raid = nlohmann::json::array();
  for (const RaidAttempt& a : raid_) {
    raid.push_back({{"minute", a.minute}, {"boss", a.bossId}, {"score", a.score}, {"rewards", RewardsJson(a.rewards)}});
  }
  nlohmann::json sweeps = nlohmann::json::array();
  for (const Sweep& s : sweeps_) {
    sweeps.push_back(
        {{"minute", s.minute}, {"count", s.count}, {"score", s.score}, {"rewards", RewardsJson(s.rewards)}});
  }
  report["modes"] = {
      {"defense", defense},
      {"defenseGems", defenseGems},
      {"tower", tower},
      {"towerFloorsCleared", floorsCleared},
      {"raid", raid},
      {"raidBestScore", bestScore_.value_or(0.0)},
      {"sweeps", sweeps},
      {"policy",
       "each mode once a game day when open and affordable: the defense played by auto-hunt, the tower and the raid "
       "by the run's fight driver (walks, climbs and drops to the nearest foe, casts the slotted skills); once a boss "
       "score exists, one sweep a day with every ticket but one (toggle 30, 10 or 1); rewards by item type"}};
}

// A mode without attempts adds nothing, so a run that entered none gives an empty string. Sweeps
// are told with the raid, since they need a score from one.
std::string BalanceModePolicy::Line() const {
  std::string out;
  if (!defense_.empty()) {
    long long gems = 0;
    for (const Attempt& a : defense_) gems += a.gems;
    out += "  defense " + std::to_string(defense_.size()) + "x (last " + std::to_string(defense_.back().kills) +
           " kills, " + std::to_string(gems) + " gems in all)";
  }
  if (!tower_.empty()) {
    int cleared = 0;
    for (const TowerAttempt& a : tower_) cleared += a.cleared ? 1 : 0;
    out += "  tower " + std::to_string(tower_.size()) + "x (" + std::to_string(cleared) + " floors cleared)";
  }
  if (!raid_.empty()) {
    // Gems here are the BlueStone amounts of raids and sweeps together; other reward types are
    // left out.
    long long gems = 0;
    for (const RaidAttempt& a : raid_) gems += Paid(a.rewards, Item_Type::BlueStone);
    for (const Sweep& s : sweeps_) gems += Paid(s.rewards, Item_Type::BlueStone);
    out += "  raid " + std::to_string(raid_.size()) + "x, " + std::to_string(sweeps_.size()) + " sweeps (best " +
           std::to_string(static_cast<long long>(bestScore_.value_or(0))) + ", " + std::to_string(gems) + " gems)";
  }
  return out;
}

}  // namespace mageborn
