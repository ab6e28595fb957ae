/*
 * Runs the built game as a separate process, once per script, against one server process, and
 * compares the reports the runs leave behind. Play starts the game through the shell, Read fetches
 * a log or report from the test's folder, and Field picks single values out of it. The scripts
 * must run in the order given, since all share the server's database and the game's data folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/backend/http/ServerProcess.h"

namespace mageborn {
namespace {

namespace fs = std::filesystem;

// The game binary plays the CI scripts against a real mageborn-server on loopback: the first run,
// three minutes of auto-hunt, and the return with the progress the server kept.
class ServerPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mageborn-server-play-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The cd makes relative output paths land in dir_, where Read looks for them. Returns the game's
  // exit code, or -1 if the shell did not exit normally.
  int Play(const std::string& script, const std::string& url) {
    const std::string command = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + (dir_ / "data").string() +
                                "' XDG_CONFIG_HOME='" + (dir_ / "config").string() +
                                "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" MAGEBORN_BINARY_DIR
                                "/mageborn' --headless "
                                "--server " +
                                url + " --script '" MAGEBORN_SOURCE_DIR "/tests/scripts/" + script + "' > '" +
                                (dir_ / (script + ".log")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return {};
    // The 4 covers two quotes, the colon and the space: in "level": 12, the value starts at 5 + 4
    // = 9 and runs to the comma, giving 12. The last value of an object ends at the newline.
    const size_t from = at + key.size() + 4;
    return json.substr(from, json.find_first_of(",\n", from) - from);
  }

  fs::path dir_;
};

TEST_F(ServerPlayTest, TheScriptsPlayAgainstTheServerAndItKeepsTheProgress) {
  backend::test::ServerProcess server({"--db", "sqlite://" + (dir_ / "server.db").string()});
  ASSERT_TRUE(server.Running());
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
  for (const char* script : {"first-run.play", "hunt.play", "returning.play"}) {
    // A failure stops the test here, as the next script builds on this one's progress.
    ASSERT_EQ(Play(script, url), 0) << script << ":\n" << Read(std::string(script) + ".log");
  }
  const std::string hunt = Read("hunt.json");
  const std::string back = Read("returning.json");
  EXPECT_GT(std::stoi(Field(hunt, "level")), 1);
  EXPECT_GT(std::stoi(Field(hunt, "dailyKills")), 0);
  for (const char* key : {"level", "exp", "dailyKills", "Gold"}) EXPECT_EQ(Field(back, key), Field(hunt, key)) << key;
}

}  // namespace
}  // namespace mageborn
