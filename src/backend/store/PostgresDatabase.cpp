#include "backend/store/PostgresDatabase.h"

#include <libpq-fe.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace mageborn::backend {
namespace {

struct ResultGuard {
  PGresult* r;
  ~ResultGuard() { PQclear(r); }
};

// PostgreSQL numbers its parameters; our SQL uses '?' (never inside a literal).
std::string ToDollarParams(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  for (char c : sql) {
    if (c == '?') {
      out += '$';
      out += std::to_string(++n);
    } else {
      out += c;
    }
  }
  return out;
}

class PgConnection : public SqlSession {
 public:
  PgConnection(const std::string& conninfo, const std::string& schema) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      std::string message = PQerrorMessage(conn_);
      PQfinish(conn_);
      throw DatabaseError("postgresql connect: " + message);
    }
    Run("SET client_min_messages TO warning");
    if (!schema.empty()) {
      std::string quoted = "\"" + schema + "\"";
      Run("CREATE SCHEMA IF NOT EXISTS " + quoted);
      Run("SET search_path TO " + quoted);
    }
  }
  ~PgConnection() override { PQfinish(conn_); }

  bool Healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

  // A transaction's BEGIN travels with its first statement, in one round trip; a transaction
  // that runs no statement costs none.
  void Begin(const char* sql, std::uint64_t number) {
    Settle();
    pendingBegin_ = sql;
    transaction_ = number;
  }
  void Commit() {
    if (!std::exchange(pendingBegin_, nullptr)) Run("COMMIT");
  }
  // A read's COMMIT makes nothing durable, so nobody waits for it: its answer is read when the
  // connection is next used.
  void CommitRead() {
    if (std::exchange(pendingBegin_, nullptr)) return;
    if (!PQsendQuery(conn_, "COMMIT")) throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
    commitInFlight_ = true;
  }
  void Rollback() {
    if (!std::exchange(pendingBegin_, nullptr)) Run("ROLLBACK");
  }
  std::uint64_t Transaction() const override { return transaction_; }

  void Run(const std::string& sql) {
    Settle();
    ResultGuard r{PQexec(conn_, sql.c_str())};
    auto status = PQresultStatus(r.r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Throw(r.r);
  }

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlParam>& params) override {
    ResultGuard r{Exec(sql, params)};
    std::vector<SqlRow> rows;
    int n = PQntuples(r.r), cols = PQnfields(r.r);
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      SqlRow row(static_cast<size_t>(cols));
      for (int c = 0; c < cols; ++c) {
        if (!PQgetisnull(r.r, i, c))
          row[static_cast<size_t>(c)] = std::string(PQgetvalue(r.r, i, c), static_cast<size_t>(PQgetlength(r.r, i, c)));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  std::int64_t Execute(std::string_view sql, const std::vector<SqlParam>& params) override {
    ResultGuard r{Exec(sql, params)};
    const char* tuples = PQcmdTuples(r.r);
    return tuples && *tuples ? std::stoll(tuples) : 0;
  }

  void AfterCommit(std::function<void()> fn) override { afterCommit.push_back(std::move(fn)); }
  std::vector<std::function<void()>> afterCommit;

 private:
  // Reads the answer of a COMMIT sent earlier.
  void Settle() {
    if (!std::exchange(commitInFlight_, false)) return;
    std::string failure;
    while (PGresult* r = PQgetResult(conn_)) {
      if (PQresultStatus(r) != PGRES_COMMAND_OK && failure.empty()) failure = PQresultErrorMessage(r);
      PQclear(r);
    }
    if (!failure.empty()) throw DatabaseError("postgresql: " + failure);
  }

  PGresult* Exec(std::string_view sql, const std::vector<SqlParam>& params) {
    Settle();
    auto key = std::string(sql);
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
      std::string name = "s" + std::to_string(prepared_.size());
      ResultGuard r{PQprepare(conn_, name.c_str(), ToDollarParams(sql).c_str(), 0, nullptr)};
      if (PQresultStatus(r.r) != PGRES_COMMAND_OK) Throw(r.r);
      it = prepared_.emplace(std::move(key), std::move(name)).first;
    }
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
      const SqlParam& p = params[i];
      if (std::holds_alternative<std::nullptr_t>(p)) continue;
      if (auto v = std::get_if<std::int64_t>(&p)) {
        texts[i] = std::to_string(*v);
      } else if (auto d = std::get_if<double>(&p)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", *d);
        texts[i] = buffer;
      } else {
        // Text parameters travel NUL-terminated and PostgreSQL text cannot hold a NUL at all: a
        // value with one is refused whole rather than cut short into another key.
        const auto& text = std::get<std::string>(p);
        if (text.find('\0') != std::string::npos) throw DatabaseError("postgresql: text parameter holds a NUL byte");
        texts[i] = text;
      }
      values[i] = texts[i].c_str();
    }
    int count = static_cast<int>(params.size());
    PGresult* r = pendingBegin_ ? ExecAfterBegin(std::exchange(pendingBegin_, nullptr), it->second, count, values)
                                : PQexecPrepared(conn_, it->second.c_str(), count, values.data(), nullptr, nullptr, 0);
    auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      ResultGuard guard{r};
      Throw(r);
    }
    return r;
  }

  // BEGIN and the first statement in one pipeline. Every answer up to the sync is read, whatever
  // failed, so the connection leaves pipeline mode with nothing pending. Returns the statement's
  // result, or the first failure.
  PGresult* ExecAfterBegin(const char* begin, const std::string& name, int count,
                           const std::vector<const char*>& values) {
    if (!PQenterPipelineMode(conn_)) throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
    bool sent = PQsendQueryParams(conn_, begin, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                PQsendQueryPrepared(conn_, name.c_str(), count, values.data(), nullptr, nullptr, 0) &&
                PQpipelineSync(conn_);
    PGresult* answers[2] = {nullptr, nullptr};
    for (int i = 0; sent && i < 2 && Healthy(); ++i) {
      answers[i] = PQgetResult(conn_);
      while (PGresult* more = PQgetResult(conn_)) PQclear(more);  // up to the end of this statement's answer
    }
    while (sent && Healthy()) {
      PGresult* r = PQgetResult(conn_);
      if (!r) break;
      bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
      PQclear(r);
      if (synced) break;
    }
    PQexitPipelineMode(conn_);
    if (!answers[0] || PQresultStatus(answers[0]) != PGRES_COMMAND_OK) {
      PQclear(answers[1]);
      if (!answers[0]) throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
      return answers[0];
    }
    PQclear(answers[0]);
    if (!answers[1]) throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
    return answers[1];
  }

  [[noreturn]] void Throw(PGresult* r) {
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    std::string message = PQresultErrorMessage(r);
    if (message.empty()) message = PQerrorMessage(conn_);
    throw PgError(state ? state : "", "postgresql: " + message);
  }

 public:
  class PgError : public DatabaseError {
   public:
    PgError(std::string state, const std::string& message) : DatabaseError(message), sqlState(std::move(state)) {}
    std::string sqlState;
  };

 private:
  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;
  const char* pendingBegin_ = nullptr;  // the BEGIN not sent yet
  bool commitInFlight_ = false;         // a read's COMMIT whose answer is not read yet
  std::uint64_t transaction_ = 0;
};

}  // namespace

struct PostgresDatabase::Impl {
  std::string conninfo, schema;
  int poolSize = 8;
  int open = 0;
  std::atomic<std::uint64_t> transactions{0};
  std::mutex mutex;
  std::vector<std::unique_ptr<PgConnection>> idle;

  // Callers waiting for a connection, served first come first served: a freed connection is
  // handed to the oldest waiter, never to whoever takes the lock next (a thread that writes in
  // a loop would otherwise win it again and again, and the others' waits grow without bound).
  struct Waiter {
    std::condition_variable wake;
    std::unique_ptr<PgConnection> connection;
    bool served = false;  // with a connection, or with leave to open one
  };
  std::deque<Waiter*> waiters;

  std::unique_ptr<PgConnection> Acquire() {
    std::unique_lock lock(mutex);
    std::unique_ptr<PgConnection> c;
    if (waiters.empty() && !idle.empty()) {
      c = std::move(idle.back());
      idle.pop_back();
      return c;
    }
    if (waiters.empty() && open < poolSize) {
      ++open;
    } else {
      Waiter me;
      waiters.push_back(&me);
      me.wake.wait(lock, [&] { return me.served; });
      if (me.connection) return std::move(me.connection);
    }
    lock.unlock();
    try {
      return std::make_unique<PgConnection>(conninfo, schema);
    } catch (...) {
      Release(nullptr);
      throw;
    }
  }

  // Takes back a connection, or a place in the pool when `c` is null or broken.
  void Release(std::unique_ptr<PgConnection> c) {
    std::lock_guard lock(mutex);
    if (c && !c->Healthy()) c.reset();  // a broken connection is dropped and replaced on demand
    if (waiters.empty()) {
      if (c) {
        idle.push_back(std::move(c));
      } else {
        --open;
      }
      return;
    }
    Waiter* next = waiters.front();
    waiters.pop_front();
    next->connection = std::move(c);  // none: the place passes on, and the waiter opens one
    next->served = true;
    next->wake.notify_one();
  }

  template <typename Fn>
  void WithConnection(Fn&& fn) {
    auto c = Acquire();
    try {
      fn(*c);
    } catch (...) {
      Release(std::move(c));
      throw;
    }
    Release(std::move(c));
  }
};

PostgresDatabase::PostgresDatabase(const std::string& conninfo, const std::string& schema, int poolSize)
    : impl_(std::make_unique<Impl>()) {
  impl_->conninfo = conninfo;
  impl_->schema = schema;
  impl_->poolSize = poolSize;
  impl_->WithConnection([](PgConnection&) {});  // fail early on a bad URL
}

PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::Read(const std::function<void(SqlSession&)>& fn) {
  impl_->WithConnection([&](PgConnection& c) {
    c.Begin("BEGIN READ ONLY", ++impl_->transactions);
    try {
      fn(c);
    } catch (...) {
      if (c.Healthy()) c.Rollback();
      throw;
    }
    c.CommitRead();
  });
}

void PostgresDatabase::Write(const std::function<void(SqlSession&)>& fn) {
  // Deadlocks and serialization failures are the database's to resolve: run the write again.
  for (int attempt = 0;; ++attempt) {
    try {
      impl_->WithConnection([&](PgConnection& c) {
        c.afterCommit.clear();
        c.Begin("BEGIN", ++impl_->transactions);
        try {
          fn(c);
          c.Commit();
        } catch (...) {
          c.afterCommit.clear();
          if (c.Healthy()) {
            try {
              c.Rollback();
            } catch (...) {}
          }
          throw;
        }
        auto hooks = std::move(c.afterCommit);
        c.afterCommit.clear();
        for (auto& hook : hooks) hook();
      });
      return;
    } catch (const PgConnection::PgError& e) {
      bool retryable = e.sqlState == "40001" || e.sqlState == "40P01";
      if (!retryable || attempt >= 4) throw;
    }
  }
}

}  // namespace mageborn::backend
