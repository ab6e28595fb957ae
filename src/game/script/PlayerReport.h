#pragma once

#include <filesystem>
#include <string>

namespace mageborn {

// The player's state as a JSON document, read from the local copies of the player tables (the
// values the game plays with): level and experience at the top, then goods, stats, skills,
// equipment, owned items, collection, modes, missions and passes.
class PlayerReport {
 public:
  // Empty when no player data is loaded.
  static std::string ToJson();
  // False (with the reason) when there is no player data or the file cannot be written.
  static bool Write(const std::filesystem::path& path, std::string& error);
};

}  // namespace mageborn
