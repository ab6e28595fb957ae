/*
 * Checks how the server's settings are built from command-line arguments, a TOML file and an admin
 * token file, and how a database folder is prepared. Parse runs the real loader in-process and
 * returns its verdict, exit code, stderr text and settings together. Failure cases look for the
 * offending path or key in the message as well as the refusal. Files are written inside temporary
 * folders and closed before the loader reads them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/ServerSettings.h"
#include "tests/support/TempFolder.h"

namespace mageborn::server {
namespace {

namespace fs = std::filesystem;

// Outcome of one loader run. The exit code matters when ok is false, and error holds whatever the
// run printed to stderr.
struct Parsed {
  bool ok = false;
  int exitCode = 0;
  std::string error;
  ServerSettings settings;
};

Parsed Parse(std::vector<std::string> args) {
  // The program name goes in as argv[0] before any pointer is taken, since inserting later could
  // move the strings and leave argv dangling.
  args.insert(args.begin(), "mageborn-server");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  ::testing::internal::CaptureStderr();
  p.ok = LoadServerSettings(static_cast<int>(argv.size()), argv.data(), p.settings, p.exitCode);
  p.error = ::testing::internal::GetCapturedStderr();
  return p;
}

// One unusable token file. The name becomes part of the test's name, so it must keep to letters
// and digits, and mode is ignored when contents is null.
struct TokenCase {
  const char* name;
  const char* contents;  // nullptr: no file
  unsigned mode;
  const char* hint;  // expected in the message
};

class AdminTokenFileTest : public ::testing::TestWithParam<TokenCase> {
 protected:
  // Each parameter gets its own fixture and so a new folder, which is why the Missing case finds
  // no file.
  testing::TempFolder temp{"mageborn-server-settings"};
};

TEST_P(AdminTokenFileTest, ANamedButUnusableTokenFileStopsStartUp) {
  const TokenCase& c = GetParam();
  const fs::path file = temp / "admin-token";
  if (c.contents != nullptr) {
    std::ofstream(file) << c.contents;
    // The mode is set explicitly because the one a new file gets depends on the umask of whoever
    // runs the tests.
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
  }
  const Parsed p = Parse({"--admin-token-file", file.string()});
  EXPECT_FALSE(p.ok);
  EXPECT_EQ(p.exitCode, 2);
  EXPECT_NE(p.error.find(file.string()), std::string::npos) << p.error;
  EXPECT_NE(p.error.find(c.hint), std::string::npos) << p.error;
}

// The Short token has 31 characters before its newline, one below the minimum. The two readable
// cases hold a token that is too short as well, yet must still produce the chmod advice.
INSTANTIATE_TEST_SUITE_P(Cases, AdminTokenFileTest,
                         ::testing::Values(TokenCase{"Missing", nullptr, 0, "head -c 32 /dev/urandom"},
                                           TokenCase{"Empty", " \n", 0600, "is empty"},
                                           TokenCase{"Short", "s3cret-but-only-31-characters-x\n", 0600, "at least 32"},
                                           TokenCase{"WorldReadable", "secret\n", 0644, "chmod 600"},
                                           TokenCase{"GroupReadable", "secret\n", 0640, "chmod 600"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServerSettingsTest, APrivateTokenFileGivesItsTrimmedFirstLine) {
  testing::TempFolder temp("mageborn-server-settings");
  const fs::path file = temp / "admin-token";
  // The spaces around the token and the whole second line must be dropped, while the 33 characters
  // left satisfy the minimum of 32.
  std::ofstream(file) << "  s3cret-of-32-characters-or-more!! \nsecond line\n";
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  const Parsed p = Parse({"--admin-token-file", file.string()});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.settings.service.adminToken, "s3cret-of-32-characters-or-more!!");
  // Without a token file the server runs with its admin routes off.
  const Parsed none = Parse({});
  ASSERT_TRUE(none.ok) << none.error;
  EXPECT_TRUE(none.settings.service.adminToken.empty());
}

TEST(ServerSettingsTest, TheSqliteFileGetsItsFolderOrAMessageNamingIt) {
  testing::TempFolder temp("mageborn-server-settings");
  std::string error;
  const fs::path folder = temp / "var/lib/mageborn";
  // None of var, lib and mageborn exists yet, so the call has to create the whole chain. The last
  // folder must end up open to its owner alone.
  ASSERT_TRUE(PrepareDatabaseFolder("sqlite://" + (folder / "game.db").string(), error)) << error;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::mask, fs::perms::owner_all);
  // A bare file name lives in the working folder; PostgreSQL has no folder.
  EXPECT_TRUE(PrepareDatabaseFolder("sqlite://game.db", error)) << error;
  EXPECT_TRUE(PrepareDatabaseFolder("postgresql://127.0.0.1/x", error)) << error;

  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the test runs with.
  std::ofstream(temp / "plain") << "x";
  EXPECT_FALSE(PrepareDatabaseFolder("sqlite://" + (temp / "plain/sub/game.db").string(), error));
  EXPECT_NE(error.find((temp / "plain/sub").string()), std::string::npos) << error;
  EXPECT_NE(error.find("install -d"), std::string::npos) << error;
}

TEST(ServerSettingsTest, AnUnknownKeyInTheSettingsFileStopsStartUpNamingIt) {
  testing::TempFolder temp("mageborn-server-settings");
  const fs::path file = temp / "server.toml";
  struct Case {
    const char* toml;
    const char* key;
  };
  // Keys are reported with their table in front, as in limits.acount_rate, and an entry of an
  // array of tables carries no index. The quotes in the search make the match cover the full
  // dotted key.
  for (const Case& c :
       {Case{"prot = 8080\n", "prot"}, Case{"[limits]\nacount_rate = 5\n", "limits.acount_rate"},
        Case{"[[rankings]]\nid = \"a\"\ntable = \"T\"\nscorecolumn = \"S\"\n", "rankings.scorecolumn"}}) {
    std::ofstream(file) << c.toml;
    const Parsed p = Parse({"--config", file.string()});
    EXPECT_FALSE(p.ok) << c.key;
    EXPECT_EQ(p.exitCode, 2);
    EXPECT_NE(p.error.find(std::string("'") + c.key + "'"), std::string::npos) << p.error;
  }
  std::ofstream(file) << "port = 9000\n[tokens]\naccess_seconds = 600\nrefresh_seconds = 7200\n";
  // The command line wins over the file: refresh_seconds goes from 7200 to 86400, while
  // access_seconds keeps the file's 600.
  const Parsed ok = Parse({"--config", file.string(), "--refresh-token-seconds", "86400"});
  ASSERT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.settings.service.accessTokenSeconds, 600);
  EXPECT_EQ(ok.settings.service.refreshTokenSeconds, 86400);
  EXPECT_FALSE(Parse({"--access-token-seconds", "5"}).ok);
}

}  // namespace
}  // namespace mageborn::server
