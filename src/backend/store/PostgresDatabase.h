#pragma once

#include <memory>
#include <string>

#include "backend/store/Database.h"

namespace mageborn::backend {

// libpq with a pool of connections; every statement is prepared once per connection and run
// with bound parameters. `schema` (may be empty) puts every table in its own schema, which is
// how tests share one database.
class PostgresDatabase : public Database {
 public:
  PostgresDatabase(const std::string& conninfo, const std::string& schema, int poolSize = 8);
  ~PostgresDatabase() override;

  SqlDialect Dialect() const override { return SqlDialect::Postgres; }
  bool SharedAcrossProcesses() const override { return true; }
  void Read(const std::function<void(SqlSession&)>& fn) override;
  void Write(const std::function<void(SqlSession&)>& fn) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
