/*
 * Adds experience to the player's local data and turns full bars into levels. GetExp applies the
 * bonus, and when the bar is full it takes off the cost and calls LevelUp, repeating while the
 * remainder still covers the next level. LevelUp grants the points and spin keys, moves maxExp on
 * and announces the level. The changes stay local until the chain ends, when SaveLevelUpData sends
 * them together. Death in the normal field takes a separate path that halves the experience.
 */
#include "game/battle/player/GrowthManager.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/effects/EffectManager.h"
#include "game/battle/player/PlayerStats.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/framework/CommonString.h"
#include "game/framework/GameDataCalculator.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

namespace {
// Drops the fraction toward zero, so 12.9 is shown as 12.
std::string Truncated(float value) { return std::to_string(static_cast<int64_t>(value)); }
}  // namespace

void GrowthManager::Awake() {
  SingletonComponent::Awake();
  // maxExp starts at 0, and GetExp would treat any amount as a full bar, so it is set from the
  // stored level here.
  maxExp.Set(GameDataCalculator::GetMaxExp(DatabaseManager::Instance().statusTable.Value(StatusTable::Level)));
}

void GrowthManager::GetExp(float exp) {
  auto& db = DatabaseManager::Instance();
  const float gained = exp * (1.0f + PlayerStats::GetExpPlusValue());
  db.PostSystemMessage("경험치 획득 (" + Truncated(gained) + ")");

  auto& growth = db.growthTable;
  float current = growth.Value(GrowthTable::Exp) + gained;
  growth.SetLocal(GrowthTable::Exp, current);
  if (current < maxExp.Value()) return;  // the periodic save stores "Exp"

  // With 90 held, 30 gained and a maximum of 100, 20 carries over. Reaching the maximum exactly
  // also levels up and leaves 0.
  current -= maxExp.Value();
  growth.SetLocal(GrowthTable::Exp, current);
  LevelUp();
  // LevelUp has replaced maxExp, so this compares with the new level's cost. The call with 0 adds
  // nothing and spends the remainder on another level; only the last call in the chain saves.
  if (current >= maxExp.Value()) {
    GetExp(0.0f);
  } else {
    SaveLevelUpData();
  }
}

// Matches the exact level. LevelUp climbs one level at a time, so a large gain can't skip an
// unlock.
const char* GrowthManager::UnlockedContentsName(int level) {
  if (level == GameBalance::bonusDungeonUnlockLevel) return CommonString::ContentsName_GoblinDefense.data();
  if (level == GameBalance::InfinityDungeonUnlockLevel) return CommonString::ContentsName_InfinityTower.data();
  if (level == GameBalance::bossUnlockLevel) return CommonString::ContentsName_Boss.data();
  return nullptr;
}

void GrowthManager::LevelUp() {
  auto& db = DatabaseManager::Instance();
  auto& status = db.statusTable;
  const int level = status.Value(StatusTable::Level) + 1;
  status.SetLocal(StatusTable::Level, level);
  status.SetLocal(StatusTable::SkillPoint, status.Value(StatusTable::SkillPoint) + GameBalance::SkillPointGet);
  status.SetLocal(StatusTable::StatPoint, status.Value(StatusTable::StatPoint) + GameBalance::StatPoint);
  db.goodsTable.SetLocal(GoodsTable::BonusSpinKey, db.goodsTable.Value(GoodsTable::BonusSpinKey) +
                                                       static_cast<float>(GameBalance::levelUpSpinGet));

  if (const char* name = UnlockedContentsName(level); name != nullptr && PopupManager::IsInstance()) {
    PopupManager::Instance().ShowConfirmPopup(
        CommonString::Notice, std::string("(") + name + ") 해금됐습니다!\n전투 탭에서 도전 가능 합니다.", nullptr,
        true);
  }

  // Set before the signal below, so its listeners read the new level's maximum.
  maxExp.Set(GameDataCalculator::GetMaxExp(level));

  WhenPlayerLevelUp.Emit();
  if (engine::GameObject* player = scene().FindWithTag(Tags::Player)) {
    EffectManager::Instance().SpawnEffect("LevelUp", player->transform().position(), &player->transform());
  }
  db.UpdateDailyMission(DailyMissionKey::LevelUp, 1);
}

void GrowthManager::SaveLevelUpData() {
  auto& db = DatabaseManager::Instance();
  // Level, points, leftover experience and spin keys go in one transaction, since they all come
  // from the same level-up.
  db.SendTransaction(
      {db.statusTable.Operation({StatusTable::Level, StatusTable::SkillPoint, StatusTable::StatPoint}),
       db.growthTable.Operation({GrowthTable::Exp}), db.goodsTable.Operation({GoodsTable::BonusSpinKey})},
      true, nullptr, nullptr);
}

void GrowthManager::WhenPlayerDeadInNormalField() {
  auto& growth = DatabaseManager::Instance().growthTable;
  // Only progress within the current level is halved; the level itself is kept.
  growth.UpData(GrowthTable::Exp, growth.Value(GrowthTable::Exp) * 0.5f, false);
}

}  // namespace mageborn
