// Prints what opening a SQLite save costs on top of opening it: the integrity check at open and
// one rolling backup (online backup, check of the copy, fsync, rename), for a database of the
// given size.
//   save_file_bench [megabytes]...   (default: 0.2 1 50)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/store/SqliteBackups.h"
#include "backend/store/SqliteFileCheck.h"

using namespace mageborn::backend;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Converts to fractional milliseconds, so a check that takes less than one millisecond still shows
// its tenths in the table.
static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int main(int argc, char** argv) {
  std::vector<double> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::stod(argv[i]));
  if (sizes.empty()) sizes = {0.2, 1, 50};
  const fs::path dir = fs::temp_directory_path() / "mageborn-save-file-bench";
  std::printf("| database | quick check at open | one backup |\n|---|---|---|\n");
  for (double mb : sizes) {
    // Starting from an empty directory for each size lets CREATE TABLE succeed and keeps the
    // copies of one size from mixing with the next.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "mageborn.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // One row is written per 520 bytes asked for, and each holds 500 characters of zero-padded
    // text. For 1 MB that is 1048576 / 520 = 2016 rows.
    const int rows = static_cast<int>(mb * 1024 * 1024 / 520);
    const std::string fill =
        "PRAGMA journal_mode=WAL; CREATE TABLE accounts (id INTEGER PRIMARY KEY, v TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) + ") INSERT INTO accounts (v) SELECT printf('%0500d', i) FROM n;";
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
    // Closing the last connection moves the write-ahead log into the main file, so the check, the
    // backup and the printed size all meet the full data.
    sqlite3_close(db);
    double check = 1e9, backup = 1e9;
    SqliteBackups::Policy policy;
    SqliteBackups backups(file, policy);
    for (int run = 0; run < 3; ++run) {
      auto t0 = Clock::now();
      // An empty result from Check means the database passed. No connection from this loop is open
      // here, as the previous run closed its own.
      const bool ok = !SqliteFileCheck::Check(file, "accounts");
      check = std::min(check, Ms(Clock::now() - t0));
      sqlite3_open(file.c_str(), &db);
      // The clock restarts after sqlite3_open, so the backup figure leaves out the cost of
      // opening.
      t0 = Clock::now();
      const bool taken = backups.Take(db, SqliteBackups::Kind::Close).has_value();
      backup = std::min(backup, Ms(Clock::now() - t0));
      sqlite3_close(db);
      if (!ok || !taken)
        std::printf("(run %d: check %s, backup %s)\n", run, ok ? "ok" : "failed", taken ? "ok" : "failed");
    }
    // The size comes from the file itself and can differ a little from the size asked for, since
    // the row count is only an estimate.
    std::printf("| %.1f MB | %.1f ms | %.1f ms |\n", static_cast<double>(fs::file_size(file)) / (1024 * 1024), check,
                backup);
  }
  fs::remove_all(dir);
}
