/*
 * Holds the rules for levelling, awakening and resetting skills. Each action first asks its
 * matching Can method and returns that refusal before touching anything; otherwise it changes the
 * local tables and then has the changed columns saved. Level-ups are saved through a delayed,
 * keyed transaction, while awakening and reset are sent immediately. The tables in the database
 * object hold all the state, so the screens read the new values directly after a call.
 */
#include "game/screens/growth/SkillGrowth.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {

const SkillTableData* Row(int id) { return TableManager::Instance().SkillData().Find(id); }

// Goes from the skill's weapon id to the sheet row, then by that row's stringid to the player's
// own record. An id without a sheet row gives null.
WeaponServerData* AwakeWeapon(DatabaseManager& db, const SkillTableData& row) {
  const WeaponData* weapon = TableManager::Instance().WeaponData().Find(row.awakeweaponidx);
  return weapon == nullptr ? nullptr : db.weaponTable.GetWeaponData(weapon->stringid);
}

// An id outside the list is ignored, which also covers negative ids; the sign test must come
// before the cast to size_t.
void SetEntry(SkillServerTable::Cells& cells, int id, int value) {
  if (id >= 0 && static_cast<size_t>(id) < cells.size()) cells[static_cast<size_t>(id)].Set(value);
}

}  // namespace

int SkillGrowth::Level(int id) const { return db_.skillServerTable.GetSkillCurrentLevel(id); }
int SkillGrowth::Cap(int id) const { return db_.skillServerTable.GetSkillMaxLevel(id); }
int SkillGrowth::AwakeNum(int id) const { return db_.skillServerTable.GetSkillAwakeNum(id); }

// A weapon without a record counts as 0 copies.
int SkillGrowth::AwakeWeaponCount(const SkillTableData& row) const {
  const WeaponServerData* weapon = AwakeWeapon(db_, row);
  return weapon == nullptr ? 0 : weapon->amount.Value();
}

// The order decides which reason the player sees: a skill at its cap reports that even when no
// points are left.
SkillGrowth::Refusal SkillGrowth::CanLevelUp(int id) const {
  if (Row(id) == nullptr) return Refusal::UnknownSkill;
  if (Level(id) >= Cap(id)) return Refusal::MaxLevel;
  if (db_.statusTable.Value(StatusTable::SkillPoint) <= 0) return Refusal::NoSkillPoint;
  return Refusal::None;
}

SkillGrowth::Refusal SkillGrowth::LevelUp(int id) {
  const Refusal refusal = CanLevelUp(id);
  if (refusal != Refusal::None) return refusal;
  StatusTable& status = db_.statusTable;
  status.SetLocal(StatusTable::SkillPoint, status.Value(StatusTable::SkillPoint) - 1);
  SetEntry(db_.skillServerTable.List(SkillServerTable::SkillLevel), id, Level(id) + 1);
  // The callback builds the operations when it runs, so it reads the values of that moment. It
  // captures the database's address and not this object, which may be gone by then.
  db_.ScheduleTransaction(LevelUpSaveKey, LevelUpSaveDelay, [db = &db_] { return LevelUpSaveOperations(*db); });
  return Refusal::None;
}

// The spent points and the gained levels travel in one transaction, so neither is saved without
// the other.
std::vector<backend::requests::TransactionOp> SkillGrowth::LevelUpSaveOperations(const DatabaseManager& db) {
  return {db.statusTable.Operation({StatusTable::SkillPoint}),
          db.skillServerTable.Operation({SkillServerTable::SkillLevel})};
}

// Holding exactly the required number of copies is enough.
SkillGrowth::Refusal SkillGrowth::CanAwaken(int id) const {
  const SkillTableData* row = Row(id);
  if (row == nullptr) return Refusal::UnknownSkill;
  if (AwakeNum(id) >= row->awakemaxnum) return Refusal::MaxAwake;
  if (AwakeWeaponCount(*row) < row->awakeweaponreqcount) return Refusal::NoWeapons;
  return Refusal::None;
}

SkillGrowth::Refusal SkillGrowth::Awaken(int id) {
  const Refusal refusal = CanAwaken(id);
  if (refusal != Refusal::None) return refusal;
  const SkillTableData& row = *Row(id);
  WeaponServerData* weapon = AwakeWeapon(db_, row);
  const std::string stringid = TableManager::Instance().WeaponData().at(row.awakeweaponidx).stringid;
  SetEntry(db_.skillServerTable.List(SkillServerTable::SkillAwakeNum), id, AwakeNum(id) + 1);
  // A required count of 0 passes CanAwaken even without a record, so null is possible here.
  // Otherwise the copies are consumed: 7 held and 5 required leaves 2.
  if (weapon != nullptr) weapon->amount.Set(weapon->amount.Value() - row.awakeweaponreqcount);
  db_.SendTransaction({db_.weaponTable.Operation(std::vector<std::string>{stringid}),
                       db_.skillServerTable.Operation({SkillServerTable::SkillAwakeNum})},
                      true, {}, {});
  db_.UpdateDailyMission(DailyMissionKey::SkillAwake, 1);
  return Refusal::None;
}

int SkillGrowth::ResetPrice() const { return GameBalance::SkillPointResetPrice; }

SkillGrowth::Refusal SkillGrowth::CanReset() const {
  return db_.goodsTable.Value(GoodsTable::BlueStone) < static_cast<float>(ResetPrice()) ? Refusal::NoGems
                                                                                        : Refusal::None;
}

// A refused reset returns before the callback is used. Awakening counts are left as they are; only
// levels and slots are cleared.
SkillGrowth::Refusal SkillGrowth::Reset(std::function<void()> onSaved) {
  const Refusal refusal = CanReset();
  if (refusal != Refusal::None) return refusal;
  SkillServerTable& skills = db_.skillServerTable;
  int refund = 0;
  for (auto& level : skills.List(SkillServerTable::SkillLevel)) {
    // Each level cost one point, so the sum of the levels is the refund: levels 3, 0 and 5 give
    // back 8 points.
    refund += level.Value();
    level.Set(0);
  }
  // Fills every slot with -1, the empty mark, since no skill keeps a level after the reset.
  skills.UpdateSelectedSkillIdx(std::vector<int>(SkillServerTable::SlotCount, -1));
  StatusTable& status = db_.statusTable;
  status.SetLocal(StatusTable::SkillPoint, status.Value(StatusTable::SkillPoint) + refund);
  db_.goodsTable.SetLocal(GoodsTable::BlueStone,
                          db_.goodsTable.Value(GoodsTable::BlueStone) - static_cast<float>(ResetPrice()));
  // Levels, slots, price and refund go out together, so a saved reset cannot lack one of its
  // halves.
  db_.SendTransaction({skills.Operation({SkillServerTable::SkillLevel, SkillServerTable::SkillSlotIdx}),
                       db_.goodsTable.Operation({GoodsTable::BlueStone}), status.Operation({StatusTable::SkillPoint})},
                      true, {}, std::move(onSaved));
  return Refusal::None;
}

// Empty text means there is nothing to show, which holds for success and for an unknown skill. The
// views refer to string literals, so callers may keep them.
std::string_view SkillGrowth::Message(Refusal refusal) {
  switch (refusal) {
    case Refusal::None:
      return "";
    case Refusal::MaxLevel:
      return "스킬이 최대 레벨 입니다.";
    case Refusal::NoSkillPoint:
      return "스킬포인트가 부족합니다.";
    case Refusal::MaxAwake:
      return "최대 각성 입니다.";
    case Refusal::NoWeapons:
      return "각성 재료가 부족합니다.";
    case Refusal::NoGems:
      return "마나스톤이 부족합니다.";
    case Refusal::UnknownSkill:
      return "";
  }
  return "";
}

}  // namespace mageborn
