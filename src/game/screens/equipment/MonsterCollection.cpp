/*
 * Raises a monster's collection level by one of two payments: souls held in its own entry, or blue
 * stones. Both ways run their check first, change the local values, send them to the server and
 * then count the daily Collection mission. Refusals come back as values, which Message turns into
 * text for the player.
 */
#include "game/screens/equipment/MonsterCollection.h"

#include "game/data/player/CollectionManager.h"
#include "game/data/player/DatabaseManager.h"

namespace mageborn {

MonsterCollection::MonsterCollection(DatabaseManager& db, const EnemyTableData& row) : db_(db), row_(row) {}

CollectionServerData* MonsterCollection::entry() const { return db_.collectionTable.Find(row_.collectionkey); }

int MonsterCollection::Level() const {
  const CollectionServerData* e = entry();
  return e == nullptr ? 0 : e->level.Value();
}

int MonsterCollection::Souls() const {
  const CollectionServerData* e = entry();
  return e == nullptr ? 0 : e->amount.Value();
}

// A value of 0.5 at level 4 gives 2; without an entry the level reads as 0 and so does the bonus.
float MonsterCollection::Bonus() const { return row_.collectionabilvalue * static_cast<float>(Level()); }

std::string MonsterCollection::BuyQuestion() const {
  return "보석 " + std::to_string(row_.stoneprice) + "개를 사용해 영혼을 흡수 합니까?";
}

std::string MonsterCollection::Message(Refusal refusal) {
  switch (refusal) {
    case Refusal::NoSouls:
      return NoSoulsText;
    case Refusal::MaxLevel:
      return MaxLevelText;
    case Refusal::NoStones:
      return NoStonesText;
    // Both give an empty text, which the cell takes as nothing to show.
    case Refusal::None:
    case Refusal::NoEntry:
      break;
  }
  return "";
}

MonsterCollection::Refusal MonsterCollection::CheckAbsorb() const {
  if (entry() == nullptr) return Refusal::NoEntry;
  // Souls come before the level, so an entry at max level that is also short of souls reports
  // NoSouls.
  if (Souls() < row_.collectionneedamount) return Refusal::NoSouls;
  if (AtMax()) return Refusal::MaxLevel;
  return Refusal::None;
}

MonsterCollection::Refusal MonsterCollection::Absorb() {
  const Refusal r = CheckAbsorb();
  if (r != Refusal::None) return r;
  CollectionServerData* e = CollectionManager::Instance().GetCollectionData(row_.collectionkey, true);
  // With 25 souls and a need of 10, one call leaves 15 and adds one level; the rest waits for the
  // next call.
  e->amount.Set(e->amount.Value() - row_.collectionneedamount);
  e->level.Set(e->level.Value() + 1);
  CollectionManager::Instance().SyncToServer();
  db_.UpdateDailyMission(DailyMissionKey::Collection, 1);
  return Refusal::None;
}

MonsterCollection::Refusal MonsterCollection::CheckBuy() const {
  if (entry() == nullptr) return Refusal::NoEntry;
  if (db_.goodsTable.Value(GoodsTable::BlueStone) < static_cast<float>(row_.stoneprice)) return Refusal::NoStones;
  if (AtMax()) return Refusal::MaxLevel;
  return Refusal::None;
}

MonsterCollection::Refusal MonsterCollection::Buy() {
  const Refusal r = CheckBuy();
  if (r != Refusal::None) return r;
  GoodsTable& goods = db_.goodsTable;
  goods.SetLocal(GoodsTable::BlueStone, goods.Value(GoodsTable::BlueStone) - static_cast<float>(row_.stoneprice));
  CollectionServerData* e = CollectionManager::Instance().GetCollectionData(row_.collectionkey, true);
  e->level.Set(e->level.Value() + 1);
  // Stones and level travel in one transaction, so the payment and the level it bought are written
  // together.
  db_.SendTransaction({goods.Operation({GoodsTable::BlueStone}), db_.collectionTable.Operation({row_.collectionkey})},
                      true, {}, {});
  db_.UpdateDailyMission(DailyMissionKey::Collection, 1);
  return Refusal::None;
}

}  // namespace mageborn
