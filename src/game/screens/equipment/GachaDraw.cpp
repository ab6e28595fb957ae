/*
 * Runs a summon from payment to the server's answer. Draw changes stones, draw count and copies
 * locally first, then sends them together and keeps a Pending record of what it did. That record
 * marks the draw as in flight until the write is answered. Success hands out the results, and
 * failure passes the record to Revert, which takes the local changes back. Each GachaDraw has its
 * own slot, so a weapon draw does not hold up a book draw.
 */
#include "game/screens/equipment/GachaDraw.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/TutorialProgress.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {

// Level 0 reads gachalv1, so column numbers run one ahead of levels. Level 4 and anything outside
// 0 to 3 read gachalv5.
template <class Row>
float WeightAt(const Row& row, int level) {
  switch (level) {
    case 0:
      return row.gachalv1;
    case 1:
      return row.gachalv2;
    case 2:
      return row.gachalv3;
    case 3:
      return row.gachalv4;
    default:
      return row.gachalv5;
  }
}

}  // namespace

int GachaResultCellInfo::Grade() const {
  if (weaponData != nullptr) return weaponData->grade;
  return magicBookData != nullptr ? magicBookData->grade : 0;
}

// What one draw did, kept until its write is answered: the price, count and copies serve Revert,
// and the results go to the screen.
struct GachaDraw::Pending {
  int price = 0;
  int count = 0;
  // Copies drawn per row id, and whether the row was owned before.
  std::map<int, int> drawn;
  std::map<int, bool> hadItem;
  std::vector<GachaResultCellInfo> results;
};

const std::vector<int>& GachaDraw::GachaLevelMinNum() {
  // Five levels, one per weight column of the sheets.
  static const std::vector<int> levels = {0, 500, 3000, 6000, 25000};
  return levels;
}

// Walks up the thresholds and keeps the last one reached, so the list must be in ascending order.
// A count of 2999 passes 0 and 500 but stops at 3000, giving level 1. A negative count or an empty
// list gives 0.
int GachaDraw::LevelOf(float gachaNum, const std::vector<int>& minNum) {
  const long long n = static_cast<long long>(gachaNum);
  int level = 0;
  for (size_t i = 0; i < minNum.size(); ++i) {
    if (minNum[i] > n) break;
    level = static_cast<int>(i);
  }
  return level;
}

std::vector<GachaCandidate> GachaDraw::Candidates(GachaKind kind, int level) {
  std::vector<GachaCandidate> out;
  TableManager& tables = TableManager::Instance();
  if (kind == GachaKind::Weapon) {
    for (const WeaponData& row : tables.WeaponTable().dataArray) {
      out.push_back({&row, nullptr, row.id, row.stringid, row.grade, WeightAt(row, level)});
    }
  } else {
    for (const MagicBookData& row : tables.MagicBookTable().dataArray) {
      out.push_back({nullptr, &row, row.id, row.stringid, row.grade, WeightAt(row, level)});
    }
  }
  return out;
}

GachaDraw::GachaDraw(DatabaseManager& db, GachaKind kind, RandomFloatRange random)
    : db_(db), kind_(kind), random_(std::move(random)), slot_(std::make_shared<Slot>()) {}

bool GachaDraw::CanGacha(int price) const {
  // Fractions are cut off first, so 449.9 stones do not pay a price of 450.
  return static_cast<long long>(std::trunc(db_.goodsTable.Value(GoodsTable::BlueStone))) >= price;
}

int GachaDraw::Level() const { return LevelOf(db_.userInfoTable.Value(UserInfoTable::gachaNum)); }

GachaDraw::Outcome GachaDraw::Draw(int count, int price,
                                   std::function<void(const std::vector<GachaResultCellInfo>&)> shown,
                                   std::function<void()> failed) {
  // A second draw before the first is stored could be lost with it; the screens wait instead.
  if (InFlight()) return Outcome::Busy;
  if (!CanGacha(price)) return Outcome::NotEnoughStones;
  // The level is read before the count is raised, so the whole draw uses the odds it started with:
  // ten summons at 495 all use level 0, though the count ends at 505.
  const std::vector<GachaCandidate> candidates = Candidates(kind_, Level());
  // Weights keep the order of the candidates, so the index picked from them also picks the row.
  std::vector<float> probs;
  for (const GachaCandidate& c : candidates) probs.push_back(c.weight);

  auto pending = std::make_shared<Pending>();
  pending->price = price;
  pending->count = count;
  GoodsTable& goods = db_.goodsTable;
  goods.SetLocal(GoodsTable::BlueStone, goods.Value(GoodsTable::BlueStone) - static_cast<float>(price));
  db_.userInfoTable.SetLocal(UserInfoTable::gachaNum,
                             db_.userInfoTable.Value(UserInfoTable::gachaNum) + static_cast<float>(count));
  std::vector<int> ids;
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const GachaCandidate& c = candidates[static_cast<size_t>(Utils::GetRandomIdx(probs, random_))];
    // Ownership is noted only at a row's first pick and before its copy is added. A later pick in
    // the same draw could already see the row as owned through the first copy, and Revert would
    // then leave it owned.
    if (!pending->hadItem.contains(c.id)) {
      bool had = false;
      if (kind_ == GachaKind::Weapon) {
        if (const auto* r = db_.weaponTable.GetWeaponData(c.stringid)) had = r->hasItem.Value() != 0;
      } else if (const auto* r = db_.magicBookTable.GetMagicBookData(c.stringid)) {
        had = r->hasItem.Value() != 0;
      }
      pending->hadItem[c.id] = had;
    }
    if (kind_ == GachaKind::Weapon) {
      db_.weaponTable.UpData(*c.weapon, 1);
    } else {
      db_.magicBookTable.UpData(*c.magicBook, 1);
    }
    ++pending->drawn[c.id];
    pending->results.push_back({c.weapon, c.magicBook, 1});
    ids.push_back(c.id);
  }
  db_.UpdateDailyMission(kind_ == GachaKind::Weapon ? DailyMissionKey::GachaWeapon : DailyMissionKey::GachaMagicBook,
                         count);

  // The answer may come after the screen that drew is gone: it holds only shared state.
  slot_->pending = pending;
  DatabaseManager* db = &db_;
  const GachaKind kind = kind_;
  // Pending is stored before the send, so a callback finds it in place however early it comes.
  // Both callbacks hold the slot and the record by shared pointer and do not use `this`.
  db_.SendTransactionOrRevert(
      Operations(ids),
      [slot = slot_, pending, db, kind, shown = std::move(shown)] {
        // The comparison lets an answer clear only its own draw from the slot.
        if (slot->pending == pending) slot->pending = nullptr;
        if (shown) shown(pending->results);
        if (kind == GachaKind::Weapon) TutorialProgress::SetClear(*db, TutorialStep::_10_GetWeaponInShop);
      },
      [slot = slot_, pending, db, kind, failed = std::move(failed)] {
        if (slot->pending == pending) slot->pending = nullptr;
        Revert(*db, kind, *pending);
        if (failed) failed();
      });
  return Outcome::Drawn;
}

std::vector<backend::requests::TransactionOp> GachaDraw::Operations(const std::vector<int>& ids) const {
  std::vector<backend::requests::TransactionOp> ops = {db_.goodsTable.Operation({GoodsTable::BlueStone}),
                                                       db_.userInfoTable.Operation({UserInfoTable::gachaNum})};
  // Each drawn row once, in sheet order, with its copies already counted.
  std::vector<std::string> columns;
  // The level is 0 only to fill the parameter, since the weights are not used here. Going through
  // candidates instead of ids removes repeats: ids 4, 2, 4 name each of the two rows once.
  for (const GachaCandidate& c : Candidates(kind_, 0)) {
    if (std::find(ids.begin(), ids.end(), c.id) != ids.end()) columns.push_back(c.stringid);
  }
  if (kind_ == GachaKind::Weapon) {
    ops.push_back(db_.weaponTable.Operation(columns));
  } else {
    ops.push_back(db_.magicBookTable.Operation(columns));
  }
  return ops;
}

void GachaDraw::Revert(DatabaseManager& db, GachaKind kind, const Pending& pending) {
  // By differences: other goods may have moved while the write was out.
  GoodsTable& goods = db.goodsTable;
  // If 1000 stones fell to 550 for a draw and 100 came in meanwhile, adding the price back gives
  // 1100, where restoring the old value would lose the 100.
  goods.SetLocal(GoodsTable::BlueStone, goods.Value(GoodsTable::BlueStone) + static_cast<float>(pending.price));
  UserInfoTable& info = db.userInfoTable;
  info.SetLocal(UserInfoTable::gachaNum,
                std::max(0.f, info.Value(UserInfoTable::gachaNum) - static_cast<float>(pending.count)));
  for (const GachaCandidate& c : Candidates(kind, 0)) {
    auto it = pending.drawn.find(c.id);
    if (it == pending.drawn.end()) continue;
    auto undo = [&](auto* record) {
      if (record == nullptr) return;
      // Copies may have been used up since the draw, for example by an upgrade, so the amount
      // stops at 0 instead of going negative.
      record->amount.Set(std::max(0, record->amount.Value() - it->second));
      // Only a row that this draw first gave is marked unowned again. Each drawn id got its
      // hadItem entry in Draw, so `at` finds one.
      if (!pending.hadItem.at(c.id)) record->hasItem.Set(0);
    };
    if (kind == GachaKind::Weapon) {
      undo(db.weaponTable.GetWeaponData(c.stringid));
    } else {
      undo(db.magicBookTable.GetMagicBookData(c.stringid));
    }
  }
}

}  // namespace mageborn
