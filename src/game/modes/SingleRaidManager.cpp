/*
 * Runs the boss raid and turns the damage dealt into score and rewards. Start copies the boss's
 * row, hands it to the enemy and subscribes to the hits, which feed the damage total and the
 * remaining hit points. ModeTimer holds the countdown and the boss back until the intro is over.
 * The boss's fall, the mage's death or the end of the time moves the state out of Fight once, and
 * WhenStateChanged then pays and shows the result for any of these endings. The total must be
 * final by then, since it is read there as the score.
 */
#include "game/modes/SingleRaidManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/world/AgentHpController.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/SoundManager.h"
#include "game/framework/Utils.h"
#include "game/modes/BossHpBar.h"
#include "game/modes/GameManager.h"
#include "game/modes/SingleRaidEnemy.h"
#include "game/modes/UiBossResultPopup.h"
#include "game/screens/social/RankManager.h"

namespace mageborn {

std::vector<RewardData> SingleRaidManager::RewardAmounts(const BossTableData& boss, double damagedHp, int clearCount) {
  std::vector<RewardData> out;
  const double low = boss.rewardminhp;
  // Keeps the upper bound from falling below the lower one, which std::clamp requires. The check
  // after it also rules out a division by zero.
  const double high = std::max<double>(boss.rewardmaxhp, low);
  if (high <= 0) return out;
  // Damage below the minimum is paid as the minimum: with a range of 100 to 1000 and a top amount
  // of 50, a damage of 30 counts as 100 and gives 5.
  const double d = std::clamp(damagedHp, low, high);
  // A type without an amount, or an amount without a type, is dropped.
  const size_t n = std::min(boss.rewardtypes.size(), boss.rewardmaxvalues.size());
  for (size_t i = 0; i < n; ++i) {
    // In double: 150 of 1000 with 100 is 15 exactly, where float arithmetic rounds up to 16.
    const double once = std::ceil(d / high * static_cast<double>(boss.rewardmaxvalues[i]));
    // Rounding comes before the multiplication: 250 of 1000 with a top amount of 10 is 2.5,
    // rounded up to 3, so two clears pay 6 and not 5.
    out.push_back({static_cast<Item_Type>(static_cast<int>(boss.rewardtypes[i])),
                   static_cast<int64_t>(once) * static_cast<int64_t>(clearCount)});
  }
  return out;
}

// Each call adds the rewards again, so call it once per payout. It sends nothing itself; the
// caller passes the returned list to SendTransaction.
std::vector<RewardData> SingleRaidManager::GetRewawrdData(const BossTableData& boss, double damagedHp, int clearCount) {
  std::vector<RewardData> rewards = RewardAmounts(boss, damagedHp, clearCount);
  DatabaseManager& db = DatabaseManager::Instance();
  for (const RewardData& r : rewards) db.AddLocalValue(r.itemType, static_cast<double>(r.amount));
  return rewards;
}

// The boss waits out of sight until the intro ends, and the result shows the boss's rewards:
// both are read while the map loads.
void SingleRaidManager::PreloadFight(engine::Renderer& renderer) {
  if (singleRaidEnemy != nullptr) singleRaidEnemy->Preload(renderer);
  // Start picks the boss the same way, with the same fallback to 0, so the icons loaded here
  // belong to the boss that is fought.
  const int bossId = GameManager::IsInstance() ? GameManager::Instance().bossId : 0;
  const BossTableData* boss = TableManager::Instance().BossTableData().Find(bossId);
  if (boss == nullptr || !CommonUiContainer::IsInstance()) return;
  for (const auto type : boss->rewardtypes) {
    if (auto icon = CommonUiContainer::Instance().GetItemIcon(static_cast<Item_Type>(static_cast<int>(type)))) {
      renderer.LoadTexture(*icon);
    }
  }
}

void SingleRaidManager::Start() {
  ContentsManagerBase::Start();
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlaySound("BossAppear");
  const int bossId = GameManager::IsInstance() ? GameManager::Instance().bossId : 0;
  if (const BossTableData* row = TableManager::Instance().BossTableData().Find(bossId)) bossTableData = *row;
  bossRemainHp.Set(bossTableData.hp);
  // The enemy keeps pointers to these two members, not copies, so it follows the remaining hit
  // points as they fall.
  if (singleRaidEnemy != nullptr) singleRaidEnemy->Engage(bossTableData, bossRemainHp);
  if (bossHpController != nullptr) {
    Own(bossHpController->whenEnemyDamaged.Subscribe([this](float change) {
      // Hits after the end no longer count, which keeps the score as it was when the state
      // changed.
      if (contentsState.Value() != ContentsState::Fight) return;
      // A hit arrives as a negative change: -30 adds 30 to the damage and takes 30 from the
      // remainder. The damage is set first because a remainder of zero ends the fight, and the
      // score read at that point must include the last blow.
      damageAmount.Set(damageAmount.Value() - change);
      bossRemainHp.Set(bossRemainHp.Value() + change);
    }));
  }
  // Null: no mage between maps or once it is torn down.
  if (PlayerStatusController* player = PlayerStatusController::InstanceOrNull()) {
    Own(player->whenPlayerDead.Subscribe([this] { SetState(ContentsState::Dead); }));
  }
  Own(damageAmount.Subscribe([this](const float& amount) {
    if (damageIndicator != nullptr) damageIndicator->text = Utils::ConvertBigFloat(amount);
  }));
  Own(bossRemainHp.Subscribe([this](const float& remain) {
    if (bossHpBar != nullptr) bossHpBar->UpdateHpBar(remain, bossTableData.hp);
  }));
  Own(bossRemainHp.SubscribeChanges([this](const float& remain) {
    // The last blow can take the remainder below zero, so this tests for zero or less, not for
    // equality.
    if (remain > 0 || contentsState.Value() != ContentsState::Fight) return;
    SetState(ContentsState::Clear);
    // The first clear of this boss is kept with the player.
    DatabaseManager& db = DatabaseManager::Instance();
    if (BossServerData* record = db.bossServerTable.Find(bossTableData.stringid);
        record != nullptr && record->clear.Value() != 1) {
      record->clear.Set(1);
      db.bossServerTable.UpdateData(bossTableData.stringid);
    }
  }));
  Own(contentsState.SubscribeChanges([this](const ContentsState& state) { WhenStateChanged(state); }));
  StartRoutine(IntroRoutine());
}

engine::Routine SingleRaidManager::IntroRoutine() {
  co_await engine::Wait(IntroSeconds);
  WhenDirectionAnimEnd();
}

// Polls every frame for the flag that IntroRoutine sets through WhenDirectionAnimEnd. The base
// countdown starts only after that, so the intro costs no fighting time.
engine::Routine SingleRaidManager::ModeTimer() {
  while (!direciontEnd) co_await engine::NextFrame();
  if (directionUi != nullptr) directionUi->SetActive(false);
  // Switching the boss on starts its attack routines. Start has called Engage before it launches
  // the intro, so the row is in place by then.
  if (singleRaidEnemy != nullptr) singleRaidEnemy->gameObject().SetActive(true);
  if (portalObject != nullptr) portalObject->SetActive(false);
  co_await ContentsManagerBase::ModeTimer();
}

// The first ending wins: a mage's death after the boss has fallen does not turn the clear into a
// loss.
void SingleRaidManager::SetState(ContentsState state) {
  if (contentsState.Value() != ContentsState::Fight || state == ContentsState::Fight) return;
  contentsState.Set(state);
}

void SingleRaidManager::WhenStateChanged(ContentsState state) {
  if (state == ContentsState::Fight) return;
  if (singleRaidEnemy != nullptr) singleRaidEnemy->gameObject().SetActive(false);
  if (state != ContentsState::TimerEnd) StopTimer();
  // Read once, so the ranking, the rewards and the popup all work from the same number.
  const float score = damageAmount.Value();
  // Null: rankings exist only with a back-end; without one the score stays local.
  if (RankManager* ranks = RankManager::InstanceOrNull()) ranks->UpdateBoss0_Score(score);
  DatabaseManager& db = DatabaseManager::Instance();
  db.UpdateDailyMission(DailyMissionKey::RewardedBossContents, 1);
  // This adds the rewards to the local values, and the same list is then sent, so both carry equal
  // amounts.
  const std::vector<RewardData> rewards = GetRewawrdData(bossTableData, score, 1);
  db.SendTransaction(rewards, std::nullopt, {}, {});
  if (statusUi != nullptr) statusUi->SetActive(false);
  if (bossHpBar != nullptr) bossHpBar->gameObject().SetActive(false);
  if (uiBossResultPopup != nullptr) {
    // The second argument is the share of the boss's hit points dealt: 300 of 1200 gives 0.25. It
    // can pass 1 because the last blow counts in full, and a row without hit points gives 0
    // instead of a division by zero.
    uiBossResultPopup->Initialize(score, bossTableData.hp > 0 ? score / bossTableData.hp : 0.0f, rewards);
  }
}

}  // namespace mageborn
