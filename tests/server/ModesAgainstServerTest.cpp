#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/backend/http/ServerProcess.h"
#include "tests/backend/store/TestDatabases.h"
#include "tests/support/TempFolder.h"

namespace mageborn {
namespace {

// The modes' play scripts once against a mageborn-server process instead of the embedded
// back-end: sign-up, the profile's write, the entries, the rewards and the checked boss score
// all go over HTTP to a server that checks them against the stored rows.
class ModesAgainstServer : public ::testing::Test {
 protected:
  // Plays one script as the game would be started by hand; the exit code of the game.
  int Play(const std::string& script, std::uint16_t port) {
    const std::string scripts = MAGEBORN_SOURCE_DIR "/tests/scripts/";
    const std::string command =
        "cd '" + folder_.path().string() + "' && XDG_DATA_HOME='" + (folder_ / "data").string() +
        "' XDG_CONFIG_HOME='" + (folder_ / "config").string() +
        "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" MAGEBORN_BINARY_DIR "/mageborn' --headless --script '" +
        scripts + script + "' --profile '" + scripts +
        "level-100.json' --server http://127.0.0.1:" + std::to_string(port) + " > play.log 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  nlohmann::json Report(const std::string& name) {
    std::ifstream in(folder_ / name);
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string Log() {
    std::ifstream in(folder_ / "play.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testing::TempFolder folder_{"mageborn-modes-server"};
};

TEST_F(ModesAgainstServer, EachModesMainPathPlaysThrough) {
  if (!std::filesystem::exists(MAGEBORN_BINARY_DIR "/mageborn")) GTEST_SKIP() << "the game is not built here";
  backend::test::ServerProcess server(
      {"--db", backend::testing::FreshDatabaseUrl("sqlite"), "--data-dir", MAGEBORN_SOURCE_DIR "/assets"});
  ASSERT_TRUE(server.Running()) << server.Output();
  ASSERT_EQ(Play("first-run.play", server.Port()), 0) << Log();
  for (const char* mode : {"defense", "tower", "raid"}) {
    ASSERT_EQ(Play(std::string(mode) + ".play", server.Port()), 0) << mode << ":\n" << Log();
    // The tower's floor and the raid's damage fit what the player's stored rows allow.
    EXPECT_EQ(Log().find("랭킹 등록 실패"), std::string::npos) << mode << ":\n" << Log();
    if (std::string(mode) != "defense") {
      EXPECT_NE(Log().find("랭킹 등록 성공"), std::string::npos) << mode;
    }
  }
  const nlohmann::json defense = Report("defense.json"), tower = Report("tower.json"), raid = Report("raid.json");
  EXPECT_EQ(defense["level"], 100) << "the profile is stored on the server";
  EXPECT_EQ(defense["userInfo"]["bonusDungeonEnterCount"], 1);
  EXPECT_GT(defense["goods"]["BlueStone"].get<double>(), 99500) << "the kills paid";
  EXPECT_EQ(tower["userInfo"]["currentFloorIdx"], 1) << "the floor cleared, its score accepted";
  EXPECT_EQ(raid["goods"]["Ticket"], 9);
  EXPECT_GT(raid["goods"]["MagicStone"].get<double>(), 0);
}

}  // namespace
}  // namespace mageborn
