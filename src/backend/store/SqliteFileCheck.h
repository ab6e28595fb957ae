#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace mageborn::backend {

// Decides whether a SQLite file may be opened for writing, without writing to it: the headers of
// the WAL and of a rollback journal beside it are read by hand (SQLite would silently drop one
// it cannot read, and with it what it held), then the file is opened with checkpoint-on-close
// off and SQLite's quick integrity check runs.
class SqliteFileCheck {
 public:
  struct Problem {
    std::filesystem::path file;  // the database, or the WAL beside it
    std::string reason;
  };

  // `expectedTable`, when given, must exist in a database that has any table at all: a
  // database made by another program is not ours to add tables to. A missing or empty file is
  // fine (a new database).
  static std::optional<Problem> Check(const std::filesystem::path& database, const std::string& expectedTable = {});

  // "ok", or what SQLite's quick check (or the attempt to run it) reported, on an open
  // connection.
  static std::string QuickCheck(sqlite3* db);

  static std::filesystem::path WalOf(const std::filesystem::path& database);
  static std::filesystem::path JournalOf(const std::filesystem::path& database);
};

}  // namespace mageborn::backend
