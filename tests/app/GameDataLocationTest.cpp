/*
 * Checks the order in which GameDataLocation::Find looks for the game's data: a named folder, then
 * share/mageborn next to the program's bin folder, then the build tree's folders. The tests share
 * a fixture that lays out one temporary tree with a candidate for each case, and pass program
 * paths inside it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameDataLocation.h"
#include "tests/support/TempFolder.h"

namespace mageborn {
namespace {

namespace fs = std::filesystem;

// An installed prefix (bin/ beside share/mageborn) and a build tree (assets/ and generated art).
class GameDataLocationTest : public ::testing::Test {
 protected:
  // `temp` is built before this body runs. The usable candidates hold a sheets folder; "empty"
  // holds none and "opt" has no share folder. The program files themselves are never created, only
  // their paths are used.
  GameDataLocationTest() {
    fs::create_directories(temp / "usr/bin");
    fs::create_directories(temp / "usr/share/mageborn/sheets");
    fs::create_directories(temp / "opt/bin");
    fs::create_directories(temp / "src/assets/sheets");
    fs::create_directories(temp / "build/assets");
    fs::create_directories(temp / "mine/sheets");
    fs::create_directories(temp / "empty");
  }
  std::vector<fs::path> Build() const { return {temp / "src/assets", temp / "build/assets"}; }

  testing::TempFolder temp{"mageborn-data-location"};
};

TEST_F(GameDataLocationTest, ANamedFolderWinsAndIsNeverSilentlyReplaced) {
  auto r = GameDataLocation::Find(temp / "mine", temp / "usr/bin/mageborn", Build());
  EXPECT_EQ(r.roots, std::vector<fs::path>{temp / "mine"});

  // The installed data under usr/share would be found from this program path, so a fallback would
  // show up as ok().
  r = GameDataLocation::Find(temp / "empty", temp / "usr/bin/mageborn", Build());
  EXPECT_FALSE(r.ok()) << "a typo must not fall back to other data";
  EXPECT_NE(r.error.find((temp / "empty").string()), std::string::npos) << r.error;
}

TEST_F(GameDataLocationTest, AnInstalledProgramReadsShareBesideItsBinFolder) {
  const auto r = GameDataLocation::Find({}, temp / "usr/bin/mageborn", Build());
  EXPECT_EQ(r.roots, std::vector<fs::path>{temp / "usr/share/mageborn"});
}

TEST_F(GameDataLocationTest, ABuildTreeProgramReadsTheSourceAssetsThenTheGeneratedArt) {
  EXPECT_EQ(GameDataLocation::Find({}, temp / "build/mageborn", Build()).roots, Build());
  // Installed where no data went along: the build tree still serves a developer.
  EXPECT_EQ(GameDataLocation::Find({}, temp / "opt/bin/mageborn", Build()).roots, Build());
}

TEST_F(GameDataLocationTest, NothingFoundNamesWhereItLookedAndWhatToSet) {
  // Every place fails here: no folder is named, opt has no share, and the build folder does not
  // exist.
  const auto r = GameDataLocation::Find({}, temp / "opt/bin/mageborn", {temp / "gone/assets"});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find((temp / "opt/share/mageborn").string()), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("MAGEBORN_DATA_DIR"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace mageborn
