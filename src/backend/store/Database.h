#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The one interface the back-end's queries go through. Two implementations: SQLite (one
// group-commit writer, a pool of readers) and PostgreSQL (a pool of connections). SQL is written
// once with '?' placeholders; each implementation binds parameters, never splices them in.
namespace mageborn::backend {

using SqlParam = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlValue = std::optional<std::string>;  // NULL or the value as text
using SqlRow = std::vector<SqlValue>;

enum class SqlDialect { Sqlite, Postgres };

// A failure of the database itself (connection lost, disk full, constraint broken).
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A database file (or the WAL or journal beside it) that cannot be trusted: not a database, one
// that fails its integrity check, or a database of another program. Nothing has been written to
// it; what to do with it is the caller's choice.
class DatabaseDamaged : public DatabaseError {
 public:
  DatabaseDamaged(std::string file, std::string reason)
      : DatabaseError(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string reason_;
};

class SqlSession {
 public:
  virtual ~SqlSession() = default;
  virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlParam>& params = {}) = 0;
  // Returns the number of rows changed.
  virtual std::int64_t Execute(std::string_view sql, const std::vector<SqlParam>& params = {}) = 0;
  // Inside a Write: runs fn once that write has committed, in commit order, and never when it is
  // undone. Keeps in-memory state (the rank index) in step with what is durable.
  virtual void AfterCommit(std::function<void()> fn) = 0;
  // A number of the transaction this session runs now, unique within its database, so work done
  // once per transaction (a rank catch-up) is not repeated; 0 where transactions are not numbered.
  virtual std::uint64_t Transaction() const { return 0; }
};

class Database {
 public:
  virtual ~Database() = default;
  virtual SqlDialect Dialect() const = 0;
  // True when other processes may write the same data (chat then polls for their lines).
  virtual bool SharedAcrossProcesses() const = 0;
  // Runs fn on a connection that sees committed data. Reads only.
  virtual void Read(const std::function<void(SqlSession&)>& fn) = 0;
  // Runs fn atomically and durably: when Write returns, everything fn did is committed; when fn
  // throws, nothing it did is kept and the exception reaches the caller.
  virtual void Write(const std::function<void(SqlSession&)>& fn) = 0;
};

}  // namespace mageborn::backend
