#include "backend/store/PostgresDatabase.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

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

  void Run(const std::string& sql) {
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
  PGresult* Exec(std::string_view sql, const std::vector<SqlParam>& params) {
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
    PGresult* r =
        PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()), values.data(), nullptr, nullptr, 0);
    auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      ResultGuard guard{r};
      Throw(r);
    }
    return r;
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
};

}  // namespace

struct PostgresDatabase::Impl {
  std::string conninfo, schema;
  int poolSize = 8;
  int open = 0;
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
    c.Run("BEGIN READ ONLY");
    try {
      fn(c);
    } catch (...) {
      if (c.Healthy()) c.Run("ROLLBACK");
      throw;
    }
    c.Run("COMMIT");
  });
}

void PostgresDatabase::Write(const std::function<void(SqlSession&)>& fn) {
  // Deadlocks and serialization failures are the database's to resolve: run the write again.
  for (int attempt = 0;; ++attempt) {
    try {
      impl_->WithConnection([&](PgConnection& c) {
        c.afterCommit.clear();
        c.Run("BEGIN");
        try {
          fn(c);
          c.Run("COMMIT");
        } catch (...) {
          c.afterCommit.clear();
          if (c.Healthy()) {
            try {
              c.Run("ROLLBACK");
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
