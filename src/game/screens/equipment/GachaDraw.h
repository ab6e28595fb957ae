#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/client/BackendRequests.h"
#include "game/framework/Utils.h"

namespace mageborn {

class DatabaseManager;
struct MagicBookData;
struct WeaponData;

enum class GachaKind { Weapon, MagicBook };

// One revealed result; exactly one of the rows is set.
struct GachaResultCellInfo {
  const WeaponData* weaponData = nullptr;
  const MagicBookData* magicBookData = nullptr;
  int amount = 1;
  int Grade() const;
};

// One candidate of a draw: its sheet row and grade, with its weight at the level drawn.
struct GachaCandidate {
  const WeaponData* weapon = nullptr;
  const MagicBookData* magicBook = nullptr;
  int id = 0;
  std::string stringid;
  int grade = 0;
  float weight = 0;
};

// The draw rule of weapons and magic books: summon level, candidates, the pick and the write.
// The draw screens, the odds board and the balance run all go through it, so what the board
// shows is what the draw uses.
class GachaDraw {
 public:
  // The cumulative draw count at which each summon level starts.
  static const std::vector<int>& GachaLevelMinNum();
  // 0-based level of a cumulative count.
  static int LevelOf(float gachaNum, const std::vector<int>& minNum = GachaLevelMinNum());
  static int LevelCount() { return static_cast<int>(GachaLevelMinNum().size()); }
  // Every sheet row in sheet order with its weight at `level` (0-based).
  static std::vector<GachaCandidate> Candidates(GachaKind kind, int level);

  enum class Outcome { Drawn, NotEnoughStones, Busy };

  GachaDraw(DatabaseManager& db, GachaKind kind, RandomFloatRange random);

  GachaKind kind() const { return kind_; }
  bool CanGacha(int price) const;
  // A draw in flight: its write has not answered yet.
  bool InFlight() const { return slot_->pending != nullptr; }
  int Level() const;

  // Pays, draws `count` and sends it as one write. `shown` gets the results once the write is
  // stored; when the write fails for good the stones, copies and draw count go back to what they
  // were and `failed` runs instead, so no draw is ever free or lost.
  Outcome Draw(int count, int price, std::function<void(const std::vector<GachaResultCellInfo>&)> shown,
               std::function<void()> failed = {});

 private:
  struct Pending;
  struct Slot {
    std::shared_ptr<Pending> pending;
  };
  std::vector<backend::requests::TransactionOp> Operations(const std::vector<int>& ids) const;
  static void Revert(DatabaseManager& db, GachaKind kind, const Pending& pending);

  DatabaseManager& db_;
  GachaKind kind_;
  RandomFloatRange random_;
  std::shared_ptr<Slot> slot_;
};

}  // namespace mageborn
