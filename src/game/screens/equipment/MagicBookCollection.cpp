/*
 * Trades one spare copy of a magic book for one collection level and turns that level into label
 * text. The player's record is looked up anew by the row's stringid for each reading, so no level
 * is cached here. LevelUp changes the record at once and leaves the server write to a delayed
 * task.
 */
#include "game/screens/equipment/MagicBookCollection.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/framework/Utils.h"

namespace mageborn {

namespace {}  // namespace

MagicBookCollection::MagicBookCollection(DatabaseManager& db, const MagicBookData& row) : db_(db), row_(row) {}

MagicBookServerData* MagicBookCollection::record() const { return db_.magicBookTable.GetMagicBookData(row_.stringid); }

int MagicBookCollection::Level() const {
  const MagicBookServerData* r = record();
  return r == nullptr ? 0 : r->collectLevel.Value();
}

std::string MagicBookCollection::LevelText() const {
  return "LV : " + std::to_string(Level()) + (AtMax() ? "(MAX)" : "");
}

// A percent stat worth 0.005 a level goes from 1.5 to 2 percent at level 3; at max level the part
// after the arrow is left out.
std::string MagicBookCollection::AbilityDescription() const {
  const double v = row_.collectionvalue, c = Level();
  const bool percent = Utils::IsPercentStat(static_cast<StatusType>(row_.collectionabiltype));
  if (AtMax()) return percent ? "+" + Utils::FixedText(v * c * 100, 2) + "%" : "+" + Utils::PlainText(v * c);
  if (percent) return "+" + Utils::FixedText(v * c * 100, 2) + "%->+" + Utils::FixedText(v * (c + 1) * 100, 2) + "%";
  return "+" + Utils::PlainText(v * c) + "->" + Utils::PlainText(v * (c + 1));
}

MagicBookCollection::Refusal MagicBookCollection::LevelUp() {
  MagicBookServerData* r = record();
  if (AtMax()) return Refusal::MaxLevel;
  if (r == nullptr || r->amount.Value() <= 0) return Refusal::NoCopies;
  r->amount.Set(r->amount.Value() - 1);
  r->collectLevel.Set(r->collectLevel.Value() + 1);
  DatabaseManager* db = &db_;
  const std::string stringid = row_.stringid;
  auto alive = db_.client().AliveProbe();
  // The task holds the id by value because this object may be gone when it runs, and asks alive()
  // before it touches db.
  DelayedServerSync::Instance().Schedule(SaveKey(), syncDelay, [db, alive, stringid] {
    if (alive()) db->magicBookTable.SyncToServerEach(stringid);
  });
  return Refusal::None;
}

}  // namespace mageborn
