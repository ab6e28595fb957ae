#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/service/PlayerRows.h"
#include "game/data/sheets/GameSheets.h"

namespace mageborn {

// The most damage one boss raid attempt can deal, so the server can refuse a boss score the
// stored character could not have reached. What the player's stored rows hold counts at its
// stored level, capped at the sheet's top: the stat-upgrade levels ("Status"), every weapon's and
// magic book's level (its owned effect; the equipped effect of the best one the player owns, so
// an equip change not yet stored refuses nothing), the magic-book and monster collection levels
// and the skill levels ("Skill"). What is missing from the rows counts at the sheet's top, and so
// do the pets and the costume options (a rented pet's end may be stored before the score).
// Every hit is taken as a critical hit at the top of the damage range, on every target a skill
// may strike, for each of the four skills that deal most, cast whenever its shortest cooldown
// allows through the whole attempt.
class RaidScoreBound {
 public:
  RaidScoreBound(const GameSheets& sheets, double raidSeconds);

  // Reads <assetDir>/sheets and the raid map's length; null with `error` set when either fails.
  static std::shared_ptr<const RaidScoreBound> Load(const std::filesystem::path& assetDir, std::string& error);
  // The same with sheets already loaded (the game's own); reads only the raid map.
  static std::shared_ptr<const RaidScoreBound> Load(const GameSheets& sheets, const std::filesystem::path& assetDir,
                                                    std::string& error);

  double MaxDamage(const backend::PlayerRows& rows) const;

 private:
  static constexpr int kStatTypes = 16;
  static constexpr int kSkillSlots = 4;
  using PerType = std::array<double, kStatTypes>;

  struct StatusKey {
    std::string key;
    int type = 0;
    int maxLevel = 0;
  };
  // One (type, base + value x level) pair of an item effect.
  struct Effect {
    int type = -1;
    double base = 0;
    double value = 0;
  };
  struct Item {
    int id = 0;          // what "Equipment" stores for the equipped one
    std::string column;  // the stored record's column: the sheet row's stringid
    int maxLevel = 0;
    std::vector<Effect> equip, owned;
    // A magic book's collection: one type, value x its collect level.
    int collectionType = -1;
    double collectionValue = 0;
    int collectionMaxLevel = 0;
  };
  struct Collection {
    std::string column;
    int type = -1;
    double value = 0;
    int maxLevel = 0;
    bool listed = false;  // the game keeps a record for it; an unlisted one counts only a stored record
  };
  struct SkillReach {
    int id = 0;           // the skill's place in the stored level list
    double factor = 0;    // damageper, before the level's share and the skill-damage bonus
    double perLevel = 0;  // damageaddvalue
    int topLevel = 0;
    double coolTime = 0;     // unreduced
    double hitsPerCast = 0;  // targets x hits x strikes
  };

  // Owned and equipped effects of one kind of item, at the stored levels.
  static void AddItems(PerType& stats, const std::vector<Item>& items, const backend::PlayerRows& rows,
                       const std::string& table, int equipped);

  std::vector<StatusKey> statusKeys_;
  std::vector<Item> weapons_, books_;
  std::vector<Collection> collections_;
  PerType fixed_{};  // pets and costume options at their highest, by stat type
  std::vector<SkillReach> skills_;
  double seconds_ = 0;
};

}  // namespace mageborn
