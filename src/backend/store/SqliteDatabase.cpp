#include "backend/store/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "backend/store/SqliteFileCheck.h"

namespace mageborn::backend {
namespace {

class SqliteConnection : public SqlSession {
 public:
  SqliteConnection(const std::string& path, bool readOnly) {
    // Readers open read-write too: a WAL reader must be able to map the shared-memory index.
    int flags = readOnly ? SQLITE_OPEN_READWRITE : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    flags |= SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
  }
  ~SqliteConnection() override {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlParam>& params) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    std::vector<SqlRow> rows;
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) Fail(stmt);
      int n = sqlite3_column_count(stmt);
      SqlRow row(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        int type = sqlite3_column_type(stmt, i);
        if (type == SQLITE_NULL) continue;
        if (type == SQLITE_FLOAT) {
          // SQLite's own text form keeps 15 digits; a score must read back exactly as stored.
          char buffer[32];
          int len = std::snprintf(buffer, sizeof buffer, "%.17g", sqlite3_column_double(stmt, i));
          row[static_cast<size_t>(i)] = std::string(buffer, static_cast<size_t>(len));
          continue;
        }
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        row[static_cast<size_t>(i)] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
  }

  std::int64_t Execute(std::string_view sql, const std::vector<SqlParam>& params) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) Fail(stmt);
    sqlite3_reset(stmt);
    return sqlite3_changes64(db_);
  }

  void AfterCommit(std::function<void()> fn) override { afterCommit_.push_back(std::move(fn)); }
  sqlite3* Handle() { return db_; }
  bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
  std::vector<std::function<void()>>& AfterCommitQueue() { return afterCommit_; }

  // Plain statements without parameters (pragmas, savepoints, schema).
  void Run(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "unknown";
      sqlite3_free(error);
      throw DatabaseError("sqlite: " + message);
    }
  }

 private:
  sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlParam>& params) {
    auto key = std::string(sql);
    auto it = statements_.find(key);
    sqlite3_stmt* stmt = nullptr;
    if (it == statements_.end()) {
      if (sqlite3_prepare_v3(db_, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                             nullptr) != SQLITE_OK) {
        throw DatabaseError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
      }
      statements_.emplace(std::move(key), stmt);
    } else {
      stmt = it->second;
    }
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) {
      int index = static_cast<int>(i) + 1;
      const SqlParam& p = params[i];
      if (std::holds_alternative<std::nullptr_t>(p)) {
        sqlite3_bind_null(stmt, index);
      } else if (auto v = std::get_if<std::int64_t>(&p)) {
        sqlite3_bind_int64(stmt, index, *v);
      } else if (auto d = std::get_if<double>(&p)) {
        sqlite3_bind_double(stmt, index, *d);
      } else {
        const auto& s = std::get<std::string>(p);
        sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    return stmt;
  }

  [[noreturn]] void Fail(sqlite3_stmt* stmt) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    throw DatabaseError("sqlite: " + message);
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  std::vector<std::function<void()>> afterCommit_;
};

// Each waiting writer sleeps on its own condition: a finished batch wakes exactly its writers,
// not every thread blocked in Write. Not a semaphore: its wait spins through sched_yield before
// it sleeps, which with dozens of writers on two cores cost more than the commit.
struct PendingWrite {
  explicit PendingWrite(const std::function<void(SqlSession&)>* f) : fn(f) {}
  const std::function<void(SqlSession&)>* fn;
  std::exception_ptr error;

  // Notified under the lock: once it is released the waiter may return and free this.
  void Finish() {
    std::lock_guard lock(mutex);
    finished = true;
    wake.notify_one();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return finished; });
  }

 private:
  std::mutex mutex;
  std::condition_variable wake;
  bool finished = false;
};

}  // namespace

struct SqliteDatabase::Impl {
  std::string path;
  std::unique_ptr<SqliteConnection> writer;
  std::mutex readersMutex;
  std::condition_variable readerFree;
  std::vector<std::unique_ptr<SqliteConnection>> readers;

  std::mutex queueMutex;
  std::condition_variable queueChanged;
  std::deque<PendingWrite*> queue;
  bool stopping = false;
  bool writerWaiting = false;
  std::thread writerThread;
  // Checkpoints copy the WAL into the database file and sync it; run on their own connection
  // so that work never stalls a commit.
  std::unique_ptr<SqliteConnection> checkpointer;
  std::condition_variable checkpointWake;
  std::thread checkpointThread;
  std::atomic<std::int64_t> commits{0};
  std::atomic<std::int64_t> writes{0};
  // Backups read through the checkpointer's connection, so they too run beside the commits.
  std::unique_ptr<SqliteBackups> backups;
  std::mutex checkpointerMutex;
  std::chrono::steady_clock::time_point nextDailyCheck;

  bool BackUp(SqliteBackups::Kind kind) {
    if (!backups) return false;
    std::lock_guard lock(checkpointerMutex);
    return backups->Take(checkpointer->Handle(), kind).has_value();
  }

  void WriterLoop() {
    for (;;) {
      std::vector<PendingWrite*> batch;
      {
        std::unique_lock lock(queueMutex);
        writerWaiting = true;
        queueChanged.wait(lock, [&] { return stopping || !queue.empty(); });
        writerWaiting = false;
        if (queue.empty()) return;
        // A bounded batch keeps the latency of the first writer in it low.
        while (!queue.empty() && batch.size() < 512) {
          batch.push_back(queue.front());
          queue.pop_front();
        }
      }
      RunBatch(batch);
      // After release the writer may already have returned and freed its PendingWrite.
      for (auto* w : batch) w->Finish();
    }
  }

  void RunBatch(const std::vector<PendingWrite*>& batch) {
    auto& afterCommit = writer->AfterCommitQueue();
    afterCommit.clear();
    try {
      writer->Run("BEGIN IMMEDIATE");
    } catch (...) {
      for (auto* w : batch) w->error = std::current_exception();
      return;
    }
    // Set when SQLite itself rolled the whole transaction back (a full disk, an I/O error): the
    // writes already run in it are undone too, and a further SAVEPOINT would open a transaction
    // of its own that commits on RELEASE.
    std::exception_ptr aborted;
    for (auto* w : batch) {
      if (aborted) {
        w->error = aborted;
        continue;
      }
      const std::size_t hooksBefore = afterCommit.size();
      try {
        // A savepoint per write: one write that throws is undone without touching the others.
        writer->Run("SAVEPOINT w");
        (*w->fn)(*writer);
        writer->Run("RELEASE w");
      } catch (...) {
        w->error = std::current_exception();
        afterCommit.resize(hooksBefore);
        if (!writer->InTransaction()) {
          aborted = w->error;
          continue;
        }
        try {
          writer->Run("ROLLBACK TO w");
          writer->Run("RELEASE w");
        } catch (...) {}
      }
    }
    if (aborted) {
      afterCommit.clear();
      for (auto* w : batch) {
        if (!w->error) w->error = aborted;
      }
      return;
    }
    try {
      writer->Run("COMMIT");
      commits.fetch_add(1);
      writes.fetch_add(static_cast<std::int64_t>(batch.size()));
    } catch (...) {
      auto error = std::current_exception();
      afterCommit.clear();
      try {
        writer->Run("ROLLBACK");
      } catch (...) {}
      for (auto* w : batch) {
        if (!w->error) w->error = error;
      }
      return;
    }
    for (auto& hook : afterCommit) hook();
    afterCommit.clear();
  }
};

SqliteDatabase::SqliteDatabase(const std::string& path, int readers) : SqliteDatabase(path, Options{readers, {}, {}}) {}

SqliteDatabase::SqliteDatabase(const std::string& path, Options options) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  const bool existed = std::filesystem::exists(path);
  if (auto problem = SqliteFileCheck::Check(path, options.expectedTable)) {
    throw DatabaseDamaged(problem->file.string(), problem->reason);
  }
  if (!existed) {
    // The file holds password and token hashes: only its owner may read it. SQLite gives the
    // WAL and shared-memory files the same mode as the database.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  impl_->writer = std::make_unique<SqliteConnection>(path, false);
  impl_->writer->Run("PRAGMA journal_mode=WAL");
  impl_->writer->Run("PRAGMA synchronous=FULL");
  impl_->writer->Run("PRAGMA foreign_keys=ON");
  impl_->writer->Run("PRAGMA wal_autocheckpoint=0");
  impl_->checkpointer = std::make_unique<SqliteConnection>(path, true);
  for (int i = 0; i < options.readers; ++i) {
    impl_->readers.push_back(std::make_unique<SqliteConnection>(path, true));
  }
  if (options.backups) {
    impl_->backups = std::make_unique<SqliteBackups>(path, *options.backups);
    // The state the session starts from has just passed the check: the best daily copy there is.
    if (existed && impl_->backups->DailyDue()) impl_->BackUp(SqliteBackups::Kind::Daily);
  }
  impl_->writerThread = std::thread([this] { impl_->WriterLoop(); });
  impl_->checkpointThread = std::thread([impl = impl_.get()] {
    std::unique_lock lock(impl->queueMutex);
    impl->nextDailyCheck = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!impl->stopping) {
      impl->checkpointWake.wait_for(lock, std::chrono::milliseconds(250));
      lock.unlock();
      try {
        std::lock_guard checkpointing(impl->checkpointerMutex);
        impl->checkpointer->Run("PRAGMA wal_checkpoint(PASSIVE)");
      } catch (const DatabaseError&) {
        // Busy or failing checkpoints only leave the WAL longer; the next round tries again.
      }
      // A session left running for days still gets its daily backups.
      if (impl->backups && std::chrono::steady_clock::now() >= impl->nextDailyCheck) {
        impl->nextDailyCheck = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        if (impl->backups->DailyDue()) impl->BackUp(SqliteBackups::Kind::Daily);
      }
      lock.lock();
    }
  });
}

SqliteDatabase::~SqliteDatabase() {
  {
    std::lock_guard lock(impl_->queueMutex);
    impl_->stopping = true;
  }
  impl_->queueChanged.notify_all();
  impl_->checkpointWake.notify_all();
  impl_->writerThread.join();
  impl_->checkpointThread.join();
  // Every write has finished: this is the state the next session starts from.
  if (impl_->backups) impl_->BackUp(SqliteBackups::Kind::Close);
}

void SqliteDatabase::Read(const std::function<void(SqlSession&)>& fn) {
  std::unique_ptr<SqliteConnection> connection;
  {
    std::unique_lock lock(impl_->readersMutex);
    impl_->readerFree.wait(lock, [&] { return !impl_->readers.empty(); });
    connection = std::move(impl_->readers.back());
    impl_->readers.pop_back();
  }
  struct Return {
    Impl* impl;
    std::unique_ptr<SqliteConnection>& c;
    ~Return() {
      {
        std::lock_guard lock(impl->readersMutex);
        impl->readers.push_back(std::move(c));
      }
      impl->readerFree.notify_one();
    }
  } giveBack{impl_.get(), connection};
  // A read transaction so every statement of fn sees the same snapshot.
  connection->Run("BEGIN");
  try {
    fn(*connection);
  } catch (...) {
    connection->Run("ROLLBACK");
    throw;
  }
  connection->Run("COMMIT");
}

void SqliteDatabase::Write(const std::function<void(SqlSession&)>& fn) {
  PendingWrite pending(&fn);
  {
    std::lock_guard lock(impl_->queueMutex);
    if (impl_->stopping) throw DatabaseError("database is closing");
    impl_->queue.push_back(&pending);
    if (impl_->writerWaiting) impl_->queueChanged.notify_one();
  }
  pending.Wait();
  if (pending.error) std::rethrow_exception(pending.error);
}

std::int64_t SqliteDatabase::CommitCount() const { return impl_->commits.load(); }
std::int64_t SqliteDatabase::WriteCount() const { return impl_->writes.load(); }

const SqliteBackups* SqliteDatabase::backups() const { return impl_->backups.get(); }

bool SqliteDatabase::BackUp(SqliteBackups::Kind kind) { return impl_->BackUp(kind); }

}  // namespace mageborn::backend
