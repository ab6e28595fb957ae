/*
 * Applies the rules for one costume's option slots on top of the player's stored record.
 * CheckReroll decides whether a roll may run, and Reroll repeats that check before it changes
 * options, takes the stones and sends both in one transaction. Lock flips change the record at
 * once but are saved later, under a key of their own costume. Little is cached here: ownership,
 * locks and price are read from the tables at each call.
 */
#include "game/screens/equipment/CostumeReroll.h"

#include <cmath>

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"

namespace mageborn {

CostumeReroll::CostumeReroll(DatabaseManager& db, const CostumeData& row) : db_(db), row_(row) {}

CostumeServerData* CostumeReroll::record() const { return db_.costumeServerTable.Find(row_.stringid); }

bool CostumeReroll::Owned() const {
  const CostumeServerData* r = record();
  return r != nullptr && r->hasCostume.Value();
}

bool CostumeReroll::IsEquipped() const { return db_.equipmentTable.Value(EquipmentTable::Costume) == row_.id; }

int CostumeReroll::Slots() const {
  const CostumeServerData* r = record();
  if (r == nullptr) return 0;
  // The smaller of the stored options and the sheet's slot number counts: 5 stored with slotnum 3
  // gives 3. A negative slotnum is taken as 0 before the cast, which would otherwise turn it into
  // a huge size.
  return static_cast<int>(std::min<size_t>(r->abilityIdx.size(), static_cast<size_t>(std::max(0, row_.slotnum))));
}

int CostumeReroll::Option(int slot) const {
  const CostumeServerData* r = record();
  // The answer is -1 both without a record and for a slot outside the stored options.
  if (r == nullptr || slot < 0 || slot >= static_cast<int>(r->abilityIdx.size())) return -1;
  return r->abilityIdx[static_cast<size_t>(slot)].Value();
}

bool CostumeReroll::Locked(int slot) const {
  const CostumeServerData* r = record();
  if (r == nullptr || slot < 0 || slot >= static_cast<int>(r->lockIdx.size())) return false;
  return r->lockIdx[static_cast<size_t>(slot)].Value() == 1;
}

int CostumeReroll::LockedCount() const {
  int n = 0;
  for (int s = 0; s < Slots(); ++s) n += Locked(s) ? 1 : 0;
  return n;
}

// Each lock raises the price: two locked slots make 200 + 200 * 2 = 600.
int CostumeReroll::Price() const { return BasePrice + LockPrice * LockedCount(); }

// The tests run in a fixed order and the first that fails is the answer, so NoStones hides the
// later ones. A top-grade option counts only on an unlocked slot, since a locked one is not at
// risk.
CostumeReroll::Check CostumeReroll::CheckReroll() const {
  if (std::trunc(db_.goodsTable.Value(GoodsTable::BlueStone)) < Price()) return Check::NoStones;
  if (!Owned()) return Check::NotOwned;
  TableManager& tables = TableManager::Instance();
  const int top = tables.CostumeMaxGrade();
  int locked = 0;
  for (int s = 0; s < Slots(); ++s) {
    if (Locked(s)) {
      ++locked;
      continue;
    }
    const CostumeAbilityData* option = tables.CostumeAbilityData().Find(Option(s));
    if (option != nullptr && option->grade == top) return Check::TopGrade;
  }
  // A costume without slots also ends here, as 0 locked equals 0 slots.
  if (locked == Slots()) return Check::AllLocked;
  return Check::Ok;
}

std::string CostumeReroll::Message(Check check) const {
  switch (check) {
    case Check::NoStones:
      return CommonString::GetItemName(Item_Type::BlueStone) + "이 부족합니다.";
    case Check::NotOwned:
      return NotOwnedText;
    case Check::AllLocked:
      return AllLockedText;
    case Check::TopGrade:
      return TopGradeQuestion;
    case Check::Ok:
      break;
  }
  return "";
}

bool CostumeReroll::Reroll() {
  const Check check = CheckReroll();
  // TopGrade passes as well, so a caller that wants the player's consent must ask before calling.
  if (check != Check::Ok && check != Check::TopGrade) return false;
  CostumeServerData* r = record();
  const int price = Price();
  const std::vector<int> options = TableManager::Instance().GetRandomCostumeOptions(Slots());
  for (int s = 0; s < Slots(); ++s) {
    if (!Locked(s)) r->abilityIdx[static_cast<size_t>(s)].Set(options[static_cast<size_t>(s)]);
  }
  GoodsTable& goods = db_.goodsTable;
  goods.SetLocal(GoodsTable::BlueStone, goods.Value(GoodsTable::BlueStone) - static_cast<float>(price));
  // Listeners are told only after options and stones have both changed, so they read the finished
  // state.
  db_.costumeServerTable.WhenCostumeOptionChanged.Emit();
  // A pending lock write would only repeat this record.
  DelayedServerSync::Instance().Cancel(LockSaveKey());
  db_.SendTransaction({goods.Operation({GoodsTable::BlueStone}), db_.costumeServerTable.Operation({row_.stringid})},
                      true, {}, {});
  return true;
}

bool CostumeReroll::ToggleLock(int slot) {
  CostumeServerData* r = record();
  // Owned comes first because it proves the record is not null before lockIdx is read.
  if (!Owned() || slot < 0 || slot >= Slots() || slot >= static_cast<int>(r->lockIdx.size())) return false;
  auto& lock = r->lockIdx[static_cast<size_t>(slot)];
  lock.Set(lock.Value() == 1 ? 0 : 1);
  const std::string stringid = row_.stringid;
  DatabaseManager* db = &db_;
  // The delayed save may outlive this object, so it captures the database pointer and the id
  // instead of `this`, and asks the probe before it touches the database.
  auto alive = db_.client().AliveProbe();
  DelayedServerSync::Instance().Schedule(LockSaveKey(), LockSaveDelay, [db, alive, stringid] {
    if (alive()) db->costumeServerTable.SyncCostumeData(stringid);
  });
  return true;
}

CostumeReroll::EquipResult CostumeReroll::Equip() {
  if (!Owned()) return EquipResult::NotOwned;
  if (IsEquipped()) return EquipResult::AlreadyEquipped;
  db_.equipmentTable.SetLocal(EquipmentTable::Costume, row_.id);
  db_.equipmentTable.SyncData(EquipmentTable::Costume);
  return EquipResult::Equipped;
}

float CostumeReroll::Score() const {
  float sum = 0;
  for (int s = 0; s < Slots(); ++s) {
    // Slots whose option has no sheet row add nothing to the total.
    if (const CostumeAbilityData* o = TableManager::Instance().CostumeAbilityData().Find(Option(s))) {
      sum += o->abilityvalue;
    }
  }
  return sum;
}

}  // namespace mageborn
