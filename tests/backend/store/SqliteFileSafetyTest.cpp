/*
 * Tests that opening, backing up and filling a SQLite store preserves what was stored. The fixture
 * gives a test its own temporary folder, and MakeDatabase uses the raw SQLite API, so those files
 * exist before SqliteDatabase sees them. Bytes are captured before an open and compared
 * afterwards, which shows whether a refused file was touched. The backup test drives time through
 * an integer that the policy reads by pointer, and the full-disk test mounts a small tmpfs inside
 * the test folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/store/SqliteBackups.h"
#include "backend/store/SqliteDatabase.h"
#include "tests/backend/store/TestDatabases.h"

namespace mageborn::backend {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A database as a store leaves it: an "accounts" table and enough rows for many pages.
void MakeDatabase(const fs::path& p, int rows = 400, const char* table = "accounts") {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  // Each row carries 200 digits, so the default 400 rows make about 80,000 bytes, enough to
  // overwrite the first 4096 or to cut the file in half. WAL mode is stored in the file and still
  // holds at the next open.
  std::string sql = std::string("PRAGMA journal_mode=WAL; CREATE TABLE ") + table +
                    " (id INTEGER PRIMARY KEY, v TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                    "WHERE i < " +
                    std::to_string(rows) + ") INSERT INTO " + table + " (v) SELECT printf('%0200d', i) FROM n;";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Closing the last connection copies the WAL into the database and deletes it, so the main file
  // alone holds the rows.
  sqlite3_close(db);
}

std::int64_t CountRows(SqliteDatabase& db) {
  std::int64_t n = 0;
  db.Read([&](SqlSession& s) { n = std::stoll(*s.Query("SELECT count(*) FROM accounts")[0][0]); });
  return n;
}

class SqliteFileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mageborn-sqlite-safety-" + testing::RandomSuffix());
    fs::create_directories(dir_);
    db_ = dir_ / "mageborn.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The policy reads the time through the pointer, so a test moves the clock by changing its
  // integer, which must outlive the database.
  SqliteDatabase::Options WithBackups(std::int64_t* clock) {
    SqliteDatabase::Options o;
    o.expectedTable = "accounts";
    SqliteBackups::Policy p;
    p.keepDaily = 2;
    p.keepClose = 2;
    p.clock = [clock] { return *clock; };
    o.backups = p;
    return o;
  }

  fs::path dir_;
  fs::path db_;
};

struct Damage {
  const char* name;
  std::function<void(const fs::path& db)> apply;
  const char* damagedSuffix;  // which file is named: "" the database, "-wal" its WAL
};

TEST_F(SqliteFileSafetyTest, DamagedFilesAreRefusedAndLeftByteForByte) {
  const Damage cases[] = {
      {"garbage header",
       [](const fs::path& db) {
         std::string bytes = ReadAll(db);
         for (size_t i = 0; i < 4096; ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
         WriteAll(db, bytes);
       },
       ""},
      {"truncated", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2 + 123); }, ""},
      {"another program's file", [](const fs::path& db) { WriteAll(db, "[settings]\nvolume=3\n"); }, ""},
      {"another program's database",
       [](const fs::path& db) {
         // The result is a sound SQLite file, refused because it lacks the expected accounts
         // table. The old file goes first, otherwise photos would be created beside accounts.
         fs::remove(db);
         MakeDatabase(db, 10, "photos");
       },
       ""},
      {"garbage WAL", [](const fs::path& db) { WriteAll(fs::path(db.string() + "-wal"), std::string(5000, 'x')); },
       "-wal"},
      {"garbage journal",
       [](const fs::path& db) { WriteAll(fs::path(db.string() + "-journal"), std::string(600, 'j')); }, "-journal"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty folder keeps a -wal or -journal file of the previous case from spoiling this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    MakeDatabase(db_);
    c.apply(db_);
    // Taken after the damage, because the damaged bytes are what the refused open must leave.
    const std::string before = ReadAll(db_);
    const fs::path wal(db_.string() + "-wal");
    const std::string walBefore = fs::exists(wal) ? ReadAll(wal) : "";
    const fs::path journal(db_.string() + "-journal");
    const std::string journalBefore = fs::exists(journal) ? ReadAll(journal) : "";
    try {
      SqliteDatabase db(db_.string(), SqliteDatabase::Options{2, "accounts", {}});
      ADD_FAILURE() << "opened";
    } catch (const DatabaseDamaged& e) {
      EXPECT_EQ(e.file(), db_.string() + c.damagedSuffix);
      EXPECT_FALSE(e.reason().empty());
    }
    EXPECT_EQ(ReadAll(db_), before);
    if (!walBefore.empty()) {
      EXPECT_EQ(ReadAll(wal), walBefore);
    }
    if (!journalBefore.empty()) {
      EXPECT_EQ(ReadAll(journal), journalBefore);
    }
  }
}

TEST_F(SqliteFileSafetyTest, AWalLeftByACrashIsAppliedNotRefused) {
  MakeDatabase(db_, 10);
  // Commits that only reached the WAL, as a killed process leaves them.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &db), SQLITE_OK);
  // Without automatic checkpoints the new row stays in the WAL and the main file still has 10
  // rows.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT INTO accounts (v) VALUES ('late')", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  const fs::path copy = dir_ / "copy.db";
  // Copied while the connection is open, since closing it would merge the WAL and remove it. The
  // WAL copy must be named after the copied database for SQLite to find it. The shared-memory
  // index is not copied, as SQLite rebuilds it from the WAL.
  fs::copy_file(db_, copy);
  fs::copy_file(fs::path(db_.string() + "-wal"), fs::path(copy.string() + "-wal"));
  sqlite3_close(db);

  SqliteDatabase opened(copy.string(), SqliteDatabase::Options{2, "accounts", {}});
  EXPECT_EQ(CountRows(opened), 11);
}

TEST_F(SqliteFileSafetyTest, BackupsRollAndTheNewestGoodOneRestores) {
  std::int64_t now = 1'800'000'000;
  auto add = [](SqliteDatabase& db, int n) {
    for (int i = 0; i < n; ++i) {
      db.Write([](SqlSession& s) { s.Execute("INSERT INTO accounts (v) VALUES ('x')"); });
    }
  };
  {
    SqliteDatabase db(db_.string(), WithBackups(&now));
    db.Write([](SqlSession& s) { s.Execute("CREATE TABLE accounts (id INTEGER PRIMARY KEY, v TEXT)"); });
    add(db, 3);
  }  // a close backup with 3 rows; a new file takes no daily one at open
  SqliteBackups backups(db_, *WithBackups(&now).backups);
  ASSERT_EQ(backups.List().size(), 1u);
  EXPECT_EQ(backups.List()[0].kind, SqliteBackups::Kind::Close);

  for (int day = 1; day <= 3; ++day) {
    // The first open comes an hour after the last close and adds no rows. The second comes a day
    // later and takes its daily backup before add runs, so on day 3 the daily one has 5 rows and
    // the close one 6.
    now += 3600;  // a daily one only when the last is a day old
    { SqliteDatabase db(db_.string(), WithBackups(&now)); }
    now += 24 * 3600;
    SqliteDatabase db(db_.string(), WithBackups(&now));
    add(db, 1);
    // The database closes at the end of this block, after the clock has moved, so its close backup
    // is a minute newer than the daily one of the same open.
    now += 60;
  }
  int daily = 0, close = 0;
  for (const auto& e : backups.List()) (e.kind == SqliteBackups::Kind::Daily ? daily : close)++;
  EXPECT_EQ(daily, 2);
  EXPECT_EQ(close, 2);

  // The newest backup (6 rows) is itself damaged: the restore takes the one before (5 rows).
  const fs::path newest = backups.List()[0].path;
  fs::resize_file(newest, 100);
  auto good = backups.NewestGood();
  ASSERT_TRUE(good);
  EXPECT_NE(good->path, newest);

  WriteAll(db_, std::string(8192, '\0') + "garbage");
  const std::string damaged = ReadAll(db_);
  EXPECT_THROW(SqliteDatabase(db_.string(), WithBackups(&now)), DatabaseDamaged);
  // The damaged file leaves db_ before the restore writes there. A leftover WAL would belong to
  // the damaged database, and SQLite might apply it to the restored one.
  const fs::path aside = SqliteBackups::SetAside(db_, now);
  EXPECT_EQ(aside.parent_path(), db_.parent_path());
  EXPECT_NE(aside.filename().string().find(SqliteBackups::Stamp(now)), std::string::npos);
  EXPECT_EQ(ReadAll(aside), damaged);
  EXPECT_FALSE(fs::exists(fs::path(db_.string() + "-wal")));
  SqliteBackups::Restore(good->path, db_);
  SqliteDatabase restored(db_.string(), WithBackups(&now));
  EXPECT_EQ(CountRows(restored), 5);
}

// Concurrent writes onto a file system that runs full: exactly the acknowledged ones are there
// afterwards, none lost and none stored behind a reported failure.
TEST_F(SqliteFileSafetyTest, OnAFullDiskExactlyTheAcknowledgedWritesAreKept) {
  const fs::path small = dir_ / "small";
  fs::create_directories(small);
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
  }
  // Declared before the databases, so it is destroyed after they close, also when an assertion
  // fails. TearDown can then delete the folder.
  struct Unmount {
    fs::path p;
    ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
  } unmount{small};
  const fs::path file = small / "store.db";
  std::set<int> acknowledged;
  {
    SqliteDatabase db(file.string(), 2);
    db.Write([](SqlSession& s) { s.Execute("CREATE TABLE accounts (id INTEGER PRIMARY KEY, v TEXT)"); });
    std::mutex m;
    std::vector<std::thread> writers;
    for (int t = 0; t < 6; ++t) {
      writers.emplace_back([&, t] {
        for (int i = 0; i < 200; ++i) {
          // Ids are unique across threads: write 199 of thread 5 is 5199. Extra rows lie above
          // 100000 (write 39 of thread 0 uses 490001 to 494999), so the final query can leave them
          // out.
          const int id = t * 1000 + i;
          // Now and then a write too big for the page cache: it spills mid-statement, and SQLite
          // may then roll back the whole batch it shares with the others.
          const int rows = i % 40 == 39 ? 5000 : 1;
          try {
            db.Write([&](SqlSession& s) {
              s.Execute("INSERT INTO accounts (id, v) VALUES (?, printf('%02000d', ?))",
                        {std::int64_t{id}, std::int64_t{id}});
              for (int r = 1; r < rows; ++r) {
                s.Execute("INSERT INTO accounts (id, v) VALUES (?, printf('%02000d', ?))",
                          {std::int64_t{100000 + id * 10000 + r}, std::int64_t{r}});
              }
            });
            // Reached only when Write has returned without throwing, so a failed write's id stays
            // out of the set. The writers share the set and need the lock.
            std::lock_guard lock(m);
            acknowledged.insert(id);
          } catch (const DatabaseError&) {}
        }
      });
    }
    for (auto& w : writers) w.join();
    // 6 threads with 200 writes give 1200. At 2000 characters a row that is over 2 MB for a 1 MB
    // disk, so some must fail.
    ASSERT_LT(acknowledged.size(), 1200u) << "the disk never ran full";
    ASSERT_FALSE(acknowledged.empty());
  }
  SqliteDatabase reopened(file.string(), 1);
  std::set<int> stored;
  reopened.Read([&](SqlSession& s) {
    for (const auto& row : s.Query("SELECT id FROM accounts WHERE id < 100000")) stored.insert(std::stoi(*row[0]));
  });
  EXPECT_EQ(stored, acknowledged);
}

}  // namespace
}  // namespace mageborn::backend
