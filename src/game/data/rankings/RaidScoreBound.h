#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/sheets/GameSheets.h"

namespace mageborn {

// The most damage one boss raid attempt can deal, so the server can refuse a boss score no
// player could have reached. Every item, pet, costume option, collection and skill level counts
// at the highest the sheets allow; only the stat-upgrade levels come from the player's stored
// "Status" row (capped at each key's sheet maximum). Every hit is taken as a critical hit at the
// top of the damage range, on every target a skill may strike, for each of the four slotted
// skills that deal most, cast whenever its shortest cooldown allows through the whole attempt.
class RaidScoreBound {
 public:
  RaidScoreBound(const GameSheets& sheets, double raidSeconds);

  // Reads <assetDir>/sheets and the raid map's length; null with `error` set when either fails.
  static std::shared_ptr<const RaidScoreBound> Load(const std::filesystem::path& assetDir, std::string& error);
  // The same with sheets already loaded (the game's own); reads only the raid map.
  static std::shared_ptr<const RaidScoreBound> Load(const GameSheets& sheets, const std::filesystem::path& assetDir,
                                                    std::string& error);

  // `storedLevel(key)`: the stored level of a "Status" column, nothing when it is missing.
  double MaxDamage(const std::function<std::optional<double>(const std::string& key)>& storedLevel) const;

 private:
  static constexpr int kStatTypes = 16;
  static constexpr int kSkillSlots = 4;

  struct StatusKey {
    std::string key;
    int type = 0;
    int maxLevel = 0;
  };
  struct SkillReach {
    double factor = 0;       // skill factor at the top skill level, before the skill-damage bonus
    double coolTime = 0;     // unreduced
    double hitsPerCast = 0;  // targets x hits x strikes
  };

  std::vector<StatusKey> statusKeys_;
  std::array<double, kStatTypes> fromItems_{};  // every other source at its highest, by stat type
  std::vector<SkillReach> skills_;
  double seconds_ = 0;
};

}  // namespace mageborn
