#include "backend/store/RankFollower.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "backend/store/RankIndex.h"

namespace mageborn::backend {
namespace {

using Clock = std::chrono::steady_clock;

// Changes are kept this long; a server that has not caught up for half of it loads afresh.
constexpr auto kKeepChanges = std::chrono::minutes(10);
constexpr auto kReloadAfter = kKeepChanges / 2;
constexpr auto kPollEvery = std::chrono::seconds(1);
constexpr auto kPruneEvery = std::chrono::minutes(1);

// One statement, so the horizon and the rows come from the same snapshot: every transaction
// with an id below the snapshot's xmin had ended when the rows were read.
constexpr const char* kHorizonSql = "SELECT pg_snapshot_xmin(pg_current_snapshot())::text";
constexpr const char* kCatchUpSql =
    "SELECT NULL::text, NULL::bigint, NULL::float8, NULL::bigint, pg_snapshot_xmin(pg_current_snapshot())::text"
    " UNION ALL SELECT ranking_id, account_id, score, reached_at, NULL FROM ranking_changes WHERE xid >= ?::xid8";

}  // namespace

struct RankFollower::Impl {
  Database& db;
  RankIndex& index;
  std::function<void(SqlSession&)> loadAll;

  std::mutex mutex;  // one catch-up at a time
  std::atomic<std::uint64_t> clock{0};
  std::uint64_t lastDoneStart = 0;
  std::string horizon;  // xmin of the last catch-up's snapshot
  Clock::time_point caughtUpAt;
  std::deque<std::pair<Clock::time_point, std::string>> pastHorizons;  // for pruning

  // The transaction each session last caught up in: a second rank read in one transaction needs
  // no second trip to the database.
  std::mutex caughtUpMutex;
  std::unordered_map<const SqlSession*, std::uint64_t> caughtUpIn;

  std::mutex stopMutex;
  std::condition_variable stopWake;
  bool stopping = false;
  std::thread poller;

  Impl(Database& d, RankIndex& i, std::function<void(SqlSession&)> load) : db(d), index(i), loadAll(std::move(load)) {}

  // Under `mutex`.
  void Load(SqlSession& s) {
    // The horizon first: whatever commits while the pages are read is then read again as a change.
    std::string start = s.Query(kHorizonSql).at(0).at(0).value_or("0");
    loadAll(s);
    horizon = std::move(start);
    caughtUpAt = Clock::now();
  }

  void CatchUp(SqlSession& s) {
    std::uint64_t transaction = s.Transaction();
    if (transaction != 0) {
      std::lock_guard lock(caughtUpMutex);
      auto it = caughtUpIn.find(&s);
      if (it != caughtUpIn.end() && it->second == transaction) return;
    }
    CatchUpOnce(s);
    if (transaction != 0) {
      std::lock_guard lock(caughtUpMutex);
      caughtUpIn[&s] = transaction;
    }
  }

  void CatchUpOnce(SqlSession& s) {
    std::uint64_t arrived = ++clock;
    std::lock_guard lock(mutex);
    if (lastDoneStart > arrived) return;  // a catch-up that began after this call has finished
    std::uint64_t start = ++clock;
    if (Clock::now() - caughtUpAt > kReloadAfter) {
      Load(s);
    } else {
      std::string next = horizon;
      for (auto& r : s.Query(kCatchUpSql, {horizon})) {
        if (r[4]) {
          next = *r[4];
        } else {
          index.Put(*r[0], {std::stod(*r[2]), std::stoll(*r[3]), std::stoll(*r[1])});
        }
      }
      horizon = std::move(next);
      caughtUpAt = Clock::now();
    }
    lastDoneStart = start;
  }

  void Prune() {
    std::string below;
    {
      std::lock_guard lock(mutex);
      auto now = Clock::now();
      pastHorizons.emplace_back(now, horizon);
      while (pastHorizons.size() > 1 && now - pastHorizons[1].first >= kKeepChanges) pastHorizons.pop_front();
      if (now - pastHorizons.front().first < kKeepChanges) return;
      below = pastHorizons.front().second;
    }
    db.Write([&](SqlSession& s) { s.Execute("DELETE FROM ranking_changes WHERE xid < ?::xid8", {below}); });
  }

  void Poll() {
    auto nextPrune = Clock::now();
    std::unique_lock lock(stopMutex);
    while (!stopWake.wait_for(lock, kPollEvery, [&] { return stopping; })) {
      lock.unlock();
      try {
        db.Read([&](SqlSession& s) { CatchUp(s); });
        if (Clock::now() >= nextPrune) {
          Prune();
          nextPrune = Clock::now() + kPruneEvery;
        }
      } catch (const std::exception&) {
        // The database is away; the next round tries again, and a long absence reloads.
      }
      lock.lock();
    }
  }
};

RankFollower::RankFollower(Database& db, RankIndex& index, std::function<void(SqlSession&)> loadAll)
    : impl_(std::make_unique<Impl>(db, index, std::move(loadAll))) {
  db.Read([&](SqlSession& s) {
    std::lock_guard lock(impl_->mutex);
    impl_->Load(s);
  });
  impl_->poller = std::thread([impl = impl_.get()] { impl->Poll(); });
}

RankFollower::~RankFollower() {
  {
    std::lock_guard lock(impl_->stopMutex);
    impl_->stopping = true;
  }
  impl_->stopWake.notify_all();
  impl_->poller.join();
}

void RankFollower::CatchUp(SqlSession& s) { impl_->CatchUp(s); }

}  // namespace mageborn::backend
