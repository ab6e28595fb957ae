/*
 * Tracks the mage's HP and MP as observables and keeps the stored copies in step with them. Awake
 * sets provisional maxima; Start then computes the real ones, fills or restores both values, and
 * subscribes to the levels, costume and pets whose changes call for new maxima. Damage and healing
 * both enter through UpdateHp, and a coroutine feeds regeneration through the same two update
 * methods.
 */
#include "game/battle/player/PlayerStatusController.h"

#include <algorithm>

#include "game/battle/BattleObjectManager.h"
#include "game/battle/player/PlayerStats.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void PlayerStatusController::Awake() {
  SingletonComponent::Awake();
  maxHp.Set(GameBalance::initHp);
  maxMp.Set(GameBalance::initMp);
}

void PlayerStatusController::Start() {
  DatabaseManager& db = DatabaseManager::Instance();
  // The maxima come first because SetHpMpFull below copies them into hp and mp.
  UpdateHpMax();
  UpdateMpMax();
  // Null: a field built without the game manager (a test, a bench) is a run of its own.
  GameManager* game = GameManager::InstanceOrNull();
  if (game == nullptr || game->isFirstGame) {
    SetHpMpFull();
  } else {
    hp.Set(db.userInfoTable.Value(UserInfoTable::Hp));
    mp.Set(db.userInfoTable.Value(UserInfoTable::Mp));
  }
  if (game != nullptr) game->isFirstGame = false;

  // The stored copies follow every change; the mana check of a cast reads them.
  Own(hp.Subscribe([&db](float v) { db.userInfoTable.SetLocal(UserInfoTable::Hp, v); }));
  Own(mp.Subscribe([&db](float v) { db.userInfoTable.SetLocal(UserInfoTable::Mp, v); }));

  // A key with no cell in the table is skipped. The maxima are already computed above, so each
  // subscription only has to catch later changes.
  auto follow = [this, &db](const char* key, void (PlayerStatusController::*update)()) {
    if (auto* cell = db.statusTable.GetTableData(key))
      Own(cell->SubscribeChanges([this, update](int) { (this->*update)(); }));
  };
  follow(StatusTable::HpLevel_Gold, &PlayerStatusController::UpdateHpMax);
  follow(StatusTable::HpPer_StatPoint, &PlayerStatusController::UpdateHpMax);
  follow(StatusTable::MpLevel_Gold, &PlayerStatusController::UpdateMpMax);
  follow(StatusTable::MpPer_StatPoint, &PlayerStatusController::UpdateMpMax);
  auto both = [this] {
    UpdateHpMax();
    UpdateMpMax();
  };
  if (auto* costume = db.equipmentTable.GetTableData(EquipmentTable::Costume)) {
    Own(costume->SubscribeChanges([both](int) { both(); }));
  }
  Own(db.costumeServerTable.WhenCostumeOptionChanged.Subscribe(both));
  for (const auto& [key, pet] : db.petTable.TableDatas().entries()) {
    Own(pet->hasItem.SubscribeChanges([both](int) { both(); }));
  }
  // The level replays its value at once: every battle scene and every level-up starts full.
  if (auto* level = db.statusTable.GetTableData(StatusTable::Level)) {
    Own(level->Subscribe([this](int) { SetHpMpFull(); }));
  }
  StartRoutine(RecoverRoutine());
}

// The sign picks the path: a hit is dropped while canHit is false or the mage is dead, and healing
// is dropped once dead, so this method never revives; SetHpMpFull has no such check. With 30 HP, a
// hit of -50 clamps to 0 and emits whenPlayerDead once, since later calls return early.
void PlayerStatusController::UpdateHp(float value) {
  if (value < 0.f) {
    if (!canHit || IsPlayerDead()) return;
    canHit = false;
    hitDelay_ = StartRoutine(HitDelayRoutine());
  } else if (IsPlayerDead()) {
    return;
  }
  // The number is the requested amount, before clamping: healing 50 at 90 of 100 shows 50 while HP
  // gains 10.
  ShowNumber(std::abs(value), value < 0.f);
  hp.Set(std::clamp(hp.Value() + value, 0.f, maxHp.Value()));
  if (IsPlayerDead()) whenPlayerDead.Emit();
}

void PlayerStatusController::UpdateMp(float value) { mp.Set(std::clamp(mp.Value() + value, 0.f, maxMp.Value())); }

void PlayerStatusController::UpdateHpMax() { maxHp.Set(PlayerStats::GetMaxHp()); }

void PlayerStatusController::UpdateMpMax() { maxMp.Set(PlayerStats::GetMaxMp()); }

void PlayerStatusController::SetHpMpFull() {
  hp.Set(maxHp.Value());
  mp.Set(maxMp.Value());
}

engine::Routine PlayerStatusController::HitDelayRoutine() {
  co_await engine::Wait(hitDelay);
  canHit = true;
}

// The stats are fractions of the maximum: a rate of 0.02 with 500 HP restores 10 per interval.
// Skipping the turn while dead, instead of ending the loop, lets regeneration resume after a
// refill.
engine::Routine PlayerStatusController::RecoverRoutine() {
  while (true) {
    co_await engine::Wait(recoverInterval);
    if (IsPlayerDead()) continue;
    const float hpRecover = PlayerStats::GetHpRecover();
    if (hpRecover != 0.f && !IsHpFull()) UpdateHp(hpRecover * maxHp.Value());
    const float mpRecover = PlayerStats::GetMpRecover();
    if (mpRecover != 0.f && !IsMpFull()) UpdateMp(mpRecover * maxMp.Value());
  }
}

void PlayerStatusController::ShowNumber(float amount, bool damage) {
  // Null: a field built for a test may leave the pools out.
  if (auto* objects = BattleObjectManager::InstanceOrNull()) {
    objects->SpawnDamageText(amount, false, transform().position(), transform().depth(),
                             damage ? DamTextType::Red : DamTextType::Green);
  }
}

}  // namespace mageborn
