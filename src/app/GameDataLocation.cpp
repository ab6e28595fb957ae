/*
 * Picks the folders the game reads its data from by testing candidates in order: the named folder,
 * the one installed beside the program, then the build tree. A folder counts once it has a sheets
 * directory; maps/ is not tested. Find returns at the first hit, or with an error and no roots.
 */
#include "app/GameDataLocation.h"

namespace mageborn {

namespace fs = std::filesystem;

bool GameDataLocation::HoldsGameData(const fs::path& dir) {
  std::error_code ec;
  // An empty path would otherwise test sheets/ in the working directory.
  return !dir.empty() && fs::is_directory(dir / "sheets", ec);
}

GameDataLocation::Result GameDataLocation::Find(const fs::path& configured, const fs::path& executable,
                                                const std::vector<fs::path>& buildRoots) {
  Result result;
  if (!configured.empty()) {
    // A named folder is used or refused; falling back would hide a typo behind other data.
    if (HoldsGameData(configured)) result.roots = {configured};
    else result.error = "no game data in " + configured.string() + " (it should hold sheets/ and maps/)";
    return result;
  }
  // bin/mageborn -> share/mageborn, wherever the prefix was installed or unpacked.
  std::error_code ec;
  // Follows links, so a program at /opt/g/bin/mageborn looks in /opt/g/share/mageborn.
  const fs::path exe = fs::weakly_canonical(executable, ec);
  const fs::path installed = exe.parent_path().parent_path() / "share" / "mageborn";
  if (!executable.empty() && HoldsGameData(installed)) {
    result.roots = {installed};
    return result;
  }
  if (!buildRoots.empty() && HoldsGameData(buildRoots.front())) {
    result.roots = buildRoots;
    return result;
  }
  result.error = "the game's data was not found in " + installed.string() +
                 (buildRoots.empty() ? std::string() : " nor in " + buildRoots.front().string()) +
                 "; set MAGEBORN_DATA_DIR or --data-dir to the folder that holds sheets/ and maps/";
  return result;
}

}  // namespace mageborn
