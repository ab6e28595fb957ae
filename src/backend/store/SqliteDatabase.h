#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/store/Database.h"
#include "backend/store/SqliteBackups.h"

namespace mageborn::backend {

// WAL with synchronous=FULL. Writes from all threads go to one writer thread that runs every
// waiting write in its own savepoint and commits the whole batch at once, so durable throughput
// is one fsync per batch rather than per request.
//
// An existing file is checked before anything writes to it (SqliteFileCheck); one that fails
// throws DatabaseDamaged and is left exactly as it was.
class SqliteDatabase : public Database {
 public:
  struct Options {
    int readers = 4;
    // A database with tables but without this one belongs to another program and is refused.
    std::string expectedTable;
    // Rolling backups: a daily one (at open when due, and checked every few minutes while open)
    // and one when the database is closed.
    std::optional<SqliteBackups::Policy> backups;
  };

  explicit SqliteDatabase(const std::string& path, int readers = 4);
  SqliteDatabase(const std::string& path, Options options);
  ~SqliteDatabase() override;

  SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
  bool SharedAcrossProcesses() const override { return false; }
  void Read(const std::function<void(SqlSession&)>& fn) override;
  void Write(const std::function<void(SqlSession&)>& fn) override;

  // Commits so far and writes so far; their ratio is the batching achieved.
  std::int64_t CommitCount() const;
  std::int64_t WriteCount() const;

  // Null without a backup policy.
  const SqliteBackups* backups() const;
  // Takes a backup now, of what is committed; false without a policy or when it failed.
  bool BackUp(SqliteBackups::Kind kind);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
