#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mageborn {

// Where the game's sheets, maps, art and sound are read from. An installed game keeps them in
// share/mageborn beside its bin/ folder; a build tree reads the source's assets/ and the
// generated art in the build folder. MAGEBORN_DATA_DIR or --data-dir names another place.
class GameDataLocation {
 public:
  struct Result {
    // The first root holds the sheets and maps; later roots fill in what it lacks.
    std::vector<std::filesystem::path> roots;
    std::string error;  // set when nothing was found
    bool ok() const { return !roots.empty(); }
  };

  // `configured` is the named folder (empty if none), `executable` this program's file and
  // `buildRoots` the build tree's folders, tried in that order.
  static Result Find(const std::filesystem::path& configured, const std::filesystem::path& executable,
                     const std::vector<std::filesystem::path>& buildRoots);

  // Whether `dir` holds the game's sheets.
  static bool HoldsGameData(const std::filesystem::path& dir);
};

}  // namespace mageborn
