/*
 * Checks that UserDataFolder::Prepare leaves the user's folder and database files open to their
 * owner alone, whether it makes them or finds them there. Each test works in a temporary folder
 * and reads the real modes back through stat.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/UserDataFolder.h"
#include "tests/support/TempFolder.h"

namespace mageborn {
namespace {

namespace fs = std::filesystem;

// Drops the file type bits, so results compare with plain modes like 0600. If stat fails, the
// zeroed struct gives 0, which fails the caller's comparison too.
unsigned Mode(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

TEST(UserDataFolderTest, MakesTheFolderAndItsDatabasePrivate) {
  testing::TempFolder temp("mageborn-user-data");
  const fs::path dir = temp / "share/mageborn";
  std::string error;
  ASSERT_TRUE(UserDataFolder::Prepare(dir, {"mageborn.db"}, error)) << error;
  EXPECT_EQ(Mode(dir), 0700u);
  EXPECT_EQ(Mode(dir / "mageborn.db"), 0600u);
  EXPECT_EQ(fs::file_size(dir / "mageborn.db"), 0u) << "an empty file SQLite opens as a new database";
}

TEST(UserDataFolderTest, TightensWhatAnOlderVersionLeftReadableAndKeepsItsContents) {
  testing::TempFolder temp("mageborn-user-data");
  const fs::path dir = temp / "mageborn";
  fs::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the four bytes are on disk before
  // Prepare runs.
  for (const char* name : {"mageborn.db", "mageborn.db-wal"}) std::ofstream(dir / name) << "rows";
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir / "mageborn.db",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir / "mageborn.db-wal", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  std::string error;
  ASSERT_TRUE(UserDataFolder::Prepare(dir, {"mageborn.db"}, error)) << error;
  EXPECT_EQ(Mode(dir), 0700u);
  EXPECT_EQ(Mode(dir / "mageborn.db"), 0600u);
  // The -wal file was not in the list given to Prepare, yet it must be tightened along with its
  // database.
  EXPECT_EQ(Mode(dir / "mageborn.db-wal"), 0600u);
  EXPECT_EQ(fs::file_size(dir / "mageborn.db"), 4u);
}

TEST(UserDataFolderTest, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
  testing::TempFolder temp("mageborn-user-data");
  // A regular file stands where a parent folder is needed, so creation fails whatever rights the
  // test runs with.
  std::ofstream(temp / "file") << "x";
  std::string error;
  EXPECT_FALSE(UserDataFolder::Prepare(temp / "file/mageborn", {"mageborn.db"}, error));
  EXPECT_NE(error.find((temp / "file/mageborn").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace mageborn
