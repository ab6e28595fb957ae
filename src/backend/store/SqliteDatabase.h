#pragma once

#include <memory>
#include <string>

#include "backend/store/Database.h"

namespace mageborn::backend {

// WAL with synchronous=FULL. Writes from all threads go to one writer thread that runs every
// waiting write in its own savepoint and commits the whole batch at once, so durable throughput
// is one fsync per batch rather than per request.
class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::string& path, int readers = 4);
  ~SqliteDatabase() override;

  SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
  bool SharedAcrossProcesses() const override { return false; }
  void Read(const std::function<void(SqlSession&)>& fn) override;
  void Write(const std::function<void(SqlSession&)>& fn) override;

  // Commits so far and writes so far; their ratio is the batching achieved.
  std::int64_t CommitCount() const;
  std::int64_t WriteCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
