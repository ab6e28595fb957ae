/*
 * Handles levelling, merging and equipping for one weapon or magic book, chosen by kind and id.
 * The id finds the sheet row, and the row's stringid finds the player's record. Checks come before
 * changes: LevelUp relies on CheckLevelUp, and Upgrade on UpgradeCount, to prove that the rows and
 * records they use exist. Level-ups are saved by a delayed transaction, while a merge is synced
 * straight away.
 */
#include "game/screens/equipment/ItemGrowth.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"

namespace mageborn {

// Matches the id field and not the position in the table, and gives null for an unknown id. The
// pointer leads into the table's own array, so it must not outlive that data.
const WeaponData* ItemGrowth::WeaponRow(int id) {
  for (const WeaponData& row : TableManager::Instance().WeaponTable().dataArray) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const MagicBookData* ItemGrowth::MagicBookRow(int id) {
  for (const MagicBookData& row : TableManager::Instance().MagicBookTable().dataArray) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// An id without a sheet row is accepted. It assigns no stringid, and the row-based getters answer
// 0 for it.
ItemGrowth::ItemGrowth(DatabaseManager& db, GachaKind kind, int id)
    : db_(db),
      kind_(kind),
      id_(id),
      weaponShortage_(CommonString::GetItemName(Item_Type::MagicStone) + " 부족합니다.") {
  if (kind == GachaKind::Weapon) {
    if (const WeaponData* r = WeaponRow(id)) stringid_ = r->stringid;
  } else if (const MagicBookData* r = MagicBookRow(id)) {
    stringid_ = r->stringid;
  }
}

bool ItemGrowth::HasNext() const {
  // The next item is the row with the following id, so a gap in the ids ends the chain there.
  return kind_ == GachaKind::Weapon ? WeaponRow(id_ + 1) != nullptr : MagicBookRow(id_ + 1) != nullptr;
}

bool ItemGrowth::Owned() const {
  if (kind_ == GachaKind::Weapon) {
    const auto* r = db_.weaponTable.GetWeaponData(stringid_);
    return r != nullptr && r->hasItem.Value() == 1;
  }
  const auto* r = db_.magicBookTable.GetMagicBookData(stringid_);
  return r != nullptr && r->hasItem.Value() == 1;
}

int ItemGrowth::Level() const {
  if (kind_ == GachaKind::Weapon) {
    const auto* r = db_.weaponTable.GetWeaponData(stringid_);
    return r == nullptr ? 0 : r->level.Value();
  }
  const auto* r = db_.magicBookTable.GetMagicBookData(stringid_);
  return r == nullptr ? 0 : r->level.Value();
}

// A missing row gives 0, which makes CheckLevelUp refuse any level from 0 up.
int ItemGrowth::MaxLevel() const {
  if (kind_ == GachaKind::Weapon) {
    const WeaponData* r = WeaponRow(id_);
    return r == nullptr ? 0 : r->maxlevel;
  }
  const MagicBookData* r = MagicBookRow(id_);
  return r == nullptr ? 0 : r->maxlevel;
}

int ItemGrowth::RequireUpgrade() const {
  if (kind_ == GachaKind::Weapon) {
    const WeaponData* r = WeaponRow(id_);
    return r == nullptr ? 0 : r->requireupgrade;
  }
  const MagicBookData* r = MagicBookRow(id_);
  return r == nullptr ? 0 : r->requireupgrade;
}

int ItemGrowth::Copies() const {
  return kind_ == GachaKind::Weapon ? db_.weaponTable.GetCurrentWeaponCount(stringid_)
                                    : db_.magicBookTable.GetCurrentMagicBookCount(stringid_);
}

float ItemGrowth::Price() const {
  return kind_ == GachaKind::Weapon ? db_.weaponTable.GetWeaponLevelUpPrice(stringid_)
                                    : db_.magicBookTable.GetMagicBookLevelUpPrice(stringid_);
}

bool ItemGrowth::IsEquipped() const {
  return db_.equipmentTable.Value(kind_ == GachaKind::Weapon ? EquipmentTable::Weapon : EquipmentTable::MagicBook) ==
         id_;
}

// Ownership is tested first, which also proves that a record exists. The price is asked last, only
// for an owned item below its maximum, and having exactly the price is enough.
ItemGrowth::Refusal ItemGrowth::CheckLevelUp() const {
  if (!Owned()) return Refusal::NotOwned;
  if (Level() >= MaxLevel()) return Refusal::MaxLevel;
  if (db_.goodsTable.Value(GoodsTable::MagicStone) < Price()) return Refusal::NoMagicStone;
  return Refusal::None;
}

std::string_view ItemGrowth::Message(Refusal refusal) const {
  switch (refusal) {
    case Refusal::None:
    case Refusal::NotOwned:
      return "";
    case Refusal::MaxLevel:
      return "최대레벨 입니다.";
    case Refusal::NoMagicStone:
      return kind_ == GachaKind::Weapon ? weaponShortage_ : "매직스톤이 부족합니다.";
  }
  return "";
}

ItemGrowth::Refusal ItemGrowth::LevelUp() {
  const Refusal refusal = CheckLevelUp();
  if (refusal != Refusal::None) return refusal;
  GoodsTable& goods = db_.goodsTable;
  // The price is taken before the level rises, so the amount charged is the one CheckLevelUp
  // compared.
  goods.SetLocal(GoodsTable::MagicStone, goods.Value(GoodsTable::MagicStone) - Price());
  if (kind_ == GachaKind::Weapon) {
    // No null test is needed here, because the check above passed only with a record present.
    auto* r = db_.weaponTable.GetWeaponData(stringid_);
    r->level.Set(r->level.Value() + 1);
  } else {
    auto* r = db_.magicBookTable.GetMagicBookData(stringid_);
    r->level.Set(r->level.Value() + 1);
  }
  db_.UpdateDailyMission(
      kind_ == GachaKind::Weapon ? DailyMissionKey::WeaponLevelUp : DailyMissionKey::MagicBookLevelUp, 1);
  // Rapid level-ups make one write, sent with the values of its moment, and flushed with the
  // other delayed saves on pause, map change and quit.
  db_.ScheduleTransaction(SaveKey(), SaveDelay, [self = *this] { return self.SaveOperations(); });
  return Refusal::None;
}

// Whole merges only: 23 copies at 5 each give 4. The test for need <= 0 also guards the division,
// and the last item of the chain gives 0.
int ItemGrowth::UpgradeCount() const {
  const int need = RequireUpgrade();
  if (need <= 0 || !HasNext()) return 0;
  return Copies() / need;
}

int ItemGrowth::Upgrade() {
  const int n = UpgradeCount();
  if (n <= 0) return 0;
  // For those 23 copies, 4 * 5 = 20 are taken and 3 stay, while the next item gains 4.
  const int moved = n * RequireUpgrade();
  if (kind_ == GachaKind::Weapon) {
    // Both rows can be dereferenced: a positive count needs a requirement above 0, which comes
    // from this row, and HasNext found the other.
    db_.weaponTable.UpData(*WeaponRow(id_), -moved);
    db_.weaponTable.UpData(*WeaponRow(id_ + 1), n);
    db_.weaponTable.SyncToServerAll(std::vector<int>{id_, id_ + 1});
  } else {
    db_.magicBookTable.UpData(*MagicBookRow(id_), -moved);
    db_.magicBookTable.UpData(*MagicBookRow(id_ + 1), n);
    db_.magicBookTable.SyncToServerAll(std::vector<int>{id_, id_ + 1});
  }
  db_.UpdateDailyMission(
      kind_ == GachaKind::Weapon ? DailyMissionKey::WeaponUpgrade : DailyMissionKey::MagicbookUpgrade, n);
  return n;
}

void ItemGrowth::Equip() {
  if (!Owned()) return;
  db_.equipmentTable.ChangeEquip(kind_ == GachaKind::Weapon ? EquipmentTable::Weapon : EquipmentTable::MagicBook, id_);
}

// Magic stones and the item go into the same list, so the payment is sent with the level it
// bought. The delayed save calls this on a copy of the object, because the original may be a
// short-lived local, as in EquipmentPolicy.
std::vector<backend::requests::TransactionOp> ItemGrowth::SaveOperations() const {
  std::vector<backend::requests::TransactionOp> ops = {db_.goodsTable.Operation({GoodsTable::MagicStone})};
  if (kind_ == GachaKind::Weapon) {
    ops.push_back(db_.weaponTable.Operation({stringid_}));
  } else {
    ops.push_back(db_.magicBookTable.Operation({stringid_}));
  }
  return ops;
}

// The kind is part of the key, so weapon 3 and book 3 do not share one pending save.
std::string ItemGrowth::SaveKey() const {
  return (kind_ == GachaKind::Weapon ? "Weapon." : "MagicBook.") + std::to_string(id_);
}

}  // namespace mageborn
