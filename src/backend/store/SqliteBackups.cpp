/*
 * Makes, lists, prunes and restores whole-file copies of a SQLite database. The file names are the
 * only record: the database stem, a UTC stamp and a suffix for the kind are written when a backup
 * is taken and parsed back when the folder is listed. The listing is newest first, and the daily
 * check, the pruning and the search for a good backup all depend on that order. Moving a database
 * aside and putting a backup in its place are static steps that work on paths alone, without the
 * policy or the backup folder.
 */
#include "backend/store/SqliteBackups.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "backend/store/SqliteFileCheck.h"

namespace mageborn::backend {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDailySuffix = "-daily.db";
constexpr const char* kCloseSuffix = "-close.db";

const char* SuffixOf(SqliteBackups::Kind kind) {
  return kind == SqliteBackups::Kind::Daily ? kDailySuffix : kCloseSuffix;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// fsync of a file or a folder; a rename is only durable once its folder is synced.
bool Sync(const fs::path& p, bool folder) {
  int fd = ::open(p.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The inverse of Stamp: timegm reads the fields as UTC, so the server's time zone never shifts a
// backup's age. The length and digit checks come first, so stoi only ever sees digits and cannot
// throw.
std::optional<std::int64_t> ParseStamp(const std::string& text) {
  // YYYYMMDD-HHMMSS
  if (text.size() != 15 || text[8] != '-') return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != 8 && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(text.substr(4, 2)) - 1;
  tm.tm_mday = std::stoi(text.substr(6, 2));
  tm.tm_hour = std::stoi(text.substr(9, 2));
  tm.tm_min = std::stoi(text.substr(11, 2));
  tm.tm_sec = std::stoi(text.substr(13, 2));
  return static_cast<std::int64_t>(timegm(&tm));
}

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close(db); }
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A free name: the same second twice gets "-2", "-3", ...
fs::path Unused(const fs::path& folder, const std::string& stem, const std::string& extension) {
  std::error_code ec;
  fs::path p = folder / (stem + extension);
  // A leftover "-wal" also makes a name taken, since the side files are later renamed to match and
  // would overwrite it.
  for (int n = 2; fs::exists(p, ec) || fs::exists(fs::path(p.string() + "-wal"), ec); ++n) {
    p = folder / (stem + "-" + std::to_string(n) + extension);
  }
  return p;
}

}  // namespace

SqliteBackups::SqliteBackups(fs::path database, Policy policy)
    : database_(std::move(database)), policy_(std::move(policy)) {
  folder_ = policy_.folder.empty() ? database_.parent_path() / "backups" : policy_.folder;
}

std::int64_t SqliteBackups::Now() const {
  if (policy_.clock) return policy_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string SqliteBackups::Stamp(std::int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

std::vector<SqliteBackups::Entry> SqliteBackups::List() const {
  std::vector<Entry> entries;
  std::error_code ec;
  const std::string prefix = database_.stem().string() + "-";
  for (const auto& item : fs::directory_iterator(folder_, ec)) {
    const std::string name = item.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    Kind kind;
    if (EndsWith(name, kDailySuffix)) {
      kind = Kind::Daily;
    } else if (EndsWith(name, kCloseSuffix)) {
      kind = Kind::Close;
    } else {
      continue;
    }
    // The stamp is the 15 characters after the prefix: in "mageborn-20261224-203015-daily.db" the
    // prefix "mageborn-" is 9 long, and "20261224-203015" follows. A name too short or malformed
    // gives no stamp and is skipped, so foreign files are neither listed nor pruned.
    auto stamp = ParseStamp(name.substr(prefix.size(), 15));
    if (!stamp) continue;
    entries.push_back({item.path(), kind, *stamp});
  }
  // Equal times fall back to the file name, so the order does not depend on how the folder is
  // read.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.takenAt != b.takenAt ? a.takenAt > b.takenAt : a.path.filename() > b.path.filename();
  });
  return entries;
}

bool SqliteBackups::DailyDue() const {
  for (const Entry& e : List()) {
    // The first daily entry is the newest, so it alone decides; close backups do not postpone the
    // daily one.
    if (e.kind == Kind::Daily) return Now() - e.takenAt >= policy_.dailyEverySeconds;
  }
  return true;
}

std::optional<SqliteBackups::Entry> SqliteBackups::Take(sqlite3* source, Kind kind) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // Backups hold the whole progress; only the player reads them.
  fs::permissions(folder_, fs::perms::owner_all, ec);
  // Read once, so the stamp in the file name and the returned takenAt agree.
  const std::int64_t now = Now();
  const fs::path target = folder_ / (database_.stem().string() + "-" + Stamp(now) + SuffixOf(kind));
  const fs::path partial = fs::path(target.string() + ".partial");
  // A partial file left by an interrupted run with the same name would otherwise be opened as the
  // destination.
  fs::remove(partial, ec);
  bool ok = false;
  {
    // This scope closes the destination before the file is synced and renamed.
    Connection dest;
    if (sqlite3_open_v2(partial.c_str(), &dest.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
      ::chmod(partial.c_str(), 0600);
      if (sqlite3_backup* b = sqlite3_backup_init(dest.db, "main", source, "main")) {
        // -1 copies all remaining pages in one call. Anything but SQLITE_DONE, a busy or locked
        // database included, counts as a failed backup.
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        // A plain file with no WAL: it opens, and is copied back, on its own.
        ok = rc == SQLITE_DONE && Exec(dest.db, "PRAGMA journal_mode=DELETE") &&
             SqliteFileCheck::QuickCheck(dest.db) == "ok";
      }
    }
  }
  // The contents are synced before the rename, so the final name cannot reach the disk ahead of
  // the data.
  ok = ok && Sync(partial, false);
  if (ok) {
    fs::rename(partial, target, ec);
    ok = !ec && Sync(folder_, true);
  }
  if (!ok) {
    fs::remove(partial, ec);
    fs::remove(fs::path(partial.string() + "-journal"), ec);
    return std::nullopt;
  }
  // Reached only after a successful backup, so a failed one deletes no older copies.
  Prune(Kind::Daily, policy_.keepDaily);
  Prune(Kind::Close, policy_.keepClose);
  return Entry{target, kind, now};
}

void SqliteBackups::Prune(Kind kind, int keep) {
  int seen = 0;
  std::error_code ec;
  for (const Entry& e : List()) {
    if (e.kind != kind) continue;
    // With keep at 3 and five backups of this kind, the fourth and fifth newest are removed. A
    // failed removal is ignored, and the file is counted again at the next pruning.
    if (++seen > keep) fs::remove(e.path, ec);
  }
}

std::optional<SqliteBackups::Entry> SqliteBackups::NewestGood() const {
  // Stops at the first backup that passes, so older files are checked only when the newer ones
  // fail.
  for (const Entry& e : List()) {
    if (!SqliteFileCheck::Check(e.path)) return e;
  }
  return std::nullopt;
}

fs::path SqliteBackups::SetAside(const fs::path& database, std::int64_t now) {
  const fs::path folder = database.parent_path();
  const fs::path aside =
      Unused(folder, database.stem().string() + ".damaged-" + Stamp(now), database.extension().string());
  fs::path moved;
  std::error_code ec;
  if (fs::exists(database, ec)) {
    fs::rename(database, aside);
    moved = aside;
  }
  // SQLite finds these files by the database's name. They move even when the database itself is
  // gone, since a stale WAL or journal could otherwise be applied to the next file under that
  // name. Each keeps its suffix on the new name, so the set still opens together.
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    const fs::path from(database.string() + side);
    if (fs::exists(from, ec)) fs::rename(from, fs::path(aside.string() + side));
  }
  Sync(folder, true);
  return moved;
}

void SqliteBackups::Restore(const fs::path& backup, const fs::path& database) {
  const fs::path partial(database.string() + ".restoring");
  std::error_code ec;
  fs::remove(partial, ec);
  // copy_file without options refuses an existing target, hence the removal above; a failure here
  // throws before the database path is touched.
  fs::copy_file(backup, partial);
  ::chmod(partial.c_str(), 0600);
  if (!Sync(partial, false)) {
    fs::remove(partial, ec);
    throw fs::filesystem_error("cannot sync the restored copy", partial, std::make_error_code(std::errc::io_error));
  }
  // The partial file sits in the same folder, so this rename stays on one file system and the
  // database appears whole or not at all.
  fs::rename(partial, database);
  Sync(database.parent_path(), true);
}

}  // namespace mageborn::backend
