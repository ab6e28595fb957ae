#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace mageborn::backend {

// Rolling backups of one SQLite database, each a complete database file of its own in a folder
// beside it ("backups/mageborn-20261224-203015-daily.db", times in UTC): one a day and one at
// each clean close, the newest few of each kept. A backup is written under a temporary name,
// checked, synced and only then renamed, so a crash or a full disk never leaves a half backup
// that looks whole.
class SqliteBackups {
 public:
  enum class Kind { Daily, Close };

  struct Policy {
    std::filesystem::path folder;  // empty: "backups" beside the database
    int keepDaily = 7;
    int keepClose = 3;
    std::int64_t dailyEverySeconds = 24 * 3600;
    // Seconds since the epoch; tests move time by hand.
    std::function<std::int64_t()> clock;
  };

  struct Entry {
    std::filesystem::path path;
    Kind kind = Kind::Daily;
    std::int64_t takenAt = 0;  // seconds since the epoch
  };

  SqliteBackups(std::filesystem::path database, Policy policy);

  const std::filesystem::path& folder() const { return folder_; }
  // Every backup, newest first.
  std::vector<Entry> List() const;
  bool DailyDue() const;
  // Copies the database behind `source` (SQLite's online backup) into a new backup, then drops
  // the oldest beyond the policy. Returns the new backup, or nothing when the copy failed or did
  // not pass the integrity check (a damaged copy never pushes a good one out).
  std::optional<Entry> Take(sqlite3* source, Kind kind);
  // The newest backup that passes the integrity check.
  std::optional<Entry> NewestGood() const;

  // Renames the database and the WAL, shared-memory and journal files beside it to
  // "NAME.damaged-YYYYMMDD-HHMMSS.db" (and "-wal", ...), in the same folder. Returns the new
  // name of the database file (empty when there was none). Throws std::filesystem_error.
  static std::filesystem::path SetAside(const std::filesystem::path& database, std::int64_t now);
  // Puts a copy of `backup` in place of `database` (which must not exist), synced, by rename.
  static void Restore(const std::filesystem::path& backup, const std::filesystem::path& database);

  static std::string Stamp(std::int64_t secondsSinceEpoch);

 private:
  std::int64_t Now() const;
  void Prune(Kind kind, int keep);

  std::filesystem::path database_;
  std::filesystem::path folder_;
  Policy policy_;
};

}  // namespace mageborn::backend
