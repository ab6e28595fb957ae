// Prints: filling two rankings, the rank index's memory, ranking top 100 + count + own rank with
// many entries, score submits that move an entry (one at a time and from many players at once),
// a second server's rank right after submits, and durable row updates from concurrent writers
// (group commit on SQLite).
//   backend_store_bench [URL] [entries] [writers]
#include <libpq-fe.h>
#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backend/store/SqliteDatabase.h"
#include "backend/store/Store.h"
#include "backend/store/StoreFactory.h"

using namespace mageborn::backend;
using Clock = std::chrono::steady_clock;

// Heap bytes in use, in MB.
static double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024); }

// The machine's 1-minute load average: figures on a shared machine only mean something beside it.
static std::string LoadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string first;
  return f >> first ? first : "?";
}

static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Throughput {
  double perSecond, p50, p99;
};

// `threads` threads each run `op(thread, i)` `each` times, timing every call.
static Throughput AtOnce(int threads, int each, const std::function<void(int, int)>& op) {
  std::vector<double> latencies(static_cast<size_t>(threads) * static_cast<size_t>(each));
  auto t0 = Clock::now();
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      for (int i = 0; i < each; ++i) {
        auto a = Clock::now();
        op(t, i);
        latencies[static_cast<size_t>(t * each + i)] = Ms(Clock::now() - a);
      }
    });
  }
  for (auto& t : running) t.join();
  double seconds = Ms(Clock::now() - t0) / 1000;
  std::sort(latencies.begin(), latencies.end());
  return {static_cast<double>(latencies.size()) / seconds, latencies[latencies.size() / 2],
          latencies[latencies.size() * 99 / 100]};
}

int main(int argc, char** argv) {
  std::string url = argc > 1 ? argv[1] : "";
  int entries = argc > 2 ? std::stoi(argv[2]) : 1'000'000;
  int writers = argc > 3 ? std::stoi(argv[3]) : 64;
  if (url.empty()) {
    auto dir = std::filesystem::temp_directory_path() / "mageborn-store-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    url = "sqlite://" + (dir / "bench.db").string();
  }
  auto store = std::make_unique<Store>(OpenDatabase(url));
  std::printf("store %s, load average %s\n", url.rfind("sqlite", 0) == 0 ? "sqlite" : "postgresql",
              LoadAverage().c_str());

  // A level-like ranking (few distinct scores, many ties) and a boss-like one (distinct floats).
  struct Ranking {
    const char* id;
    std::function<double(std::mt19937&)> score;
  };
  std::uniform_int_distribution<int> level(1, 5000);
  std::uniform_real_distribution<double> damage(0, 1e12);
  const std::vector<Ranking> rankings{{"level", [&](std::mt19937& r) { return static_cast<double>(level(r)); }},
                                      {"boss", [&](std::mt19937& r) { return damage(r); }}};
  std::mt19937 rng(7);
  auto start = Clock::now();
  constexpr int kChunk = 10000;
  for (auto& ranking : rankings) {
    for (int base = 0; base < entries; base += kChunk) {
      std::vector<RankEntry> batch;
      for (int i = base; i < std::min(entries, base + kChunk); ++i) {
        batch.push_back({i + 1, "row" + std::to_string(i), ranking.score(rng), i, "{}", 0});
      }
      store->Write([&](SqlSession& s) { store->SubmitScores(s, ranking.id, batch); });
    }
  }
  std::printf("filled 2 x %d ranking entries (batches of %d) in %.1f s\n", entries, kChunk,
              Ms(Clock::now() - start) / 1000);
  store.reset();
  if (url.rfind("postgres", 0) == 0) {
    // What an operator runs after a restore: statistics for the planner, and the filled pages
    // written out now rather than by a checkpoint in the middle of the measurements.
    start = Clock::now();
    std::string conninfo = url.substr(0, url.find('?'));
    PGconn* c = PQconnectdb(conninfo.c_str());
    for (const char* sql : {"VACUUM ANALYZE", "CHECKPOINT"}) {
      PGresult* r = PQexec(c, sql);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) std::printf("%s: %s", sql, PQerrorMessage(c));
      PQclear(r);
    }
    PQfinish(c);
    sync();  // and the machine's other dirty pages, which would otherwise slow the commits measured next
    std::printf("VACUUM ANALYZE, CHECKPOINT and sync after the fill: %.1f s\n", Ms(Clock::now() - start) / 1000);
  }
  double heapBefore = HeapMb();
  start = Clock::now();
  store = std::make_unique<Store>(OpenDatabase(url));
  double heapAfter = HeapMb();
  std::printf("reopened (rank index loaded) in %.2f s; rank index about %.0f MB of heap, %.0f bytes per entry\n",
              Ms(Clock::now() - start) / 1000, heapAfter - heapBefore,
              (heapAfter - heapBefore) * 1024 * 1024 / (2.0 * entries));
  // Rows the database keeps beside the entries for own rank: the score buckets of old, and on
  // PostgreSQL the change log the other servers follow.
  store->Read([&](SqlSession& s) {
    bool pg = store->Db().Dialect() == SqlDialect::Postgres;
    auto rowsOf = [&](const std::string& table) -> std::string {
      bool exists = !s.Query(pg ? "SELECT 1 FROM pg_tables WHERE tablename = ? AND schemaname = current_schema()"
                                : "SELECT 1 FROM sqlite_master WHERE name = ?",
                             {table})
                         .empty();
      return exists ? *s.Query("SELECT COUNT(*) FROM " + table)[0][0] : "no table";
    };
    std::printf("rows beside the 2 x %d entries: ranking_buckets %s, ranking_changes %s (kept 10 minutes)\n", entries,
                rowsOf("ranking_buckets").c_str(), rowsOf("ranking_changes").c_str());
  });

  // The six probes take turns, call by call, so a slow moment of a shared machine falls on all
  // of them alike and their spread shows what the account itself costs.
  struct Probe {
    const Ranking* ranking;
    int who;
    std::int64_t rank = 0, total = 0;
    std::vector<double> times;
  };
  std::vector<Probe> probes;
  for (auto& ranking : rankings) {
    for (int who : {1, entries / 2, entries}) probes.push_back({&ranking, who});
  }
  constexpr int kRounds = 1000, kWarmUp = 100;
  for (int i = -kWarmUp; i < kRounds; ++i) {
    for (std::size_t k = 0; k < probes.size(); ++k) {
      Probe& p = probes[(k + static_cast<std::size_t>(i + kWarmUp)) % probes.size()];
      auto t0 = Clock::now();
      store->Read([&](SqlSession& s) {
        auto top = store->TopEntries(s, p.ranking->id, 100);
        p.total = store->EntryCount(s, p.ranking->id) + static_cast<std::int64_t>(top.size()) * 0;
        p.rank = store->OwnEntry(s, p.ranking->id, p.who)->rank;
      });
      if (i >= 0) p.times.push_back(Ms(Clock::now() - t0));
    }
  }
  double fastestP99 = 1e9, slowestP99 = 0;
  for (Probe& p : probes) {
    std::sort(p.times.begin(), p.times.end());
    double p99 = p.times[kRounds * 99 / 100];
    std::printf(
        "%s: top 100 + count + own rank (account %d, rank %lld of %lld): p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
        p.ranking->id, p.who, static_cast<long long>(p.rank), static_cast<long long>(p.total), p.times[kRounds / 2],
        p99, p.times.back());
    fastestP99 = std::min(fastestP99, p99);
    slowestP99 = std::max(slowestP99, p99);
  }
  std::printf("slowest probe's p99 / fastest probe's p99: %.2f\n", slowestP99 / fastestP99);
  store->Write([&](SqlSession& s) {
    for (int w = 0; w < writers; ++w) store->InsertRow(s, {"w" + std::to_string(w), w + 1, "Goods", "{}"}, 0);
  });
  auto updateRow = [&](int w, int i) {
    store->Write([&](SqlSession& s) {
      store->UpdateRow(s, "w" + std::to_string(w), "{\"Gold\":{\"N\":\"" + std::to_string(i) + "\"}}", i);
    });
  };
  // Score submits that move an entry (a new best) and their durable commit, one at a time, beside
  // the plainest durable write (what the disk's flush costs).
  {
    constexpr int kRounds = 500;
    auto bare = AtOnce(1, kRounds, updateRow);
    auto r = AtOnce(1, kRounds, [&](int, int i) {
      store->Write([&](SqlSession& s) {
        store->SubmitScore(s, "boss", {i * 4999 % entries + 1, "row", 2e12 + i, entries + i, "{}", 0});
      });
    });
    std::printf(
        "boss: one new best per durable write: p50 %.3f ms, p99 %.3f ms (one row update: p50 %.3f ms, p99 %.3f ms)\n",
        r.p50, r.p99, bare.p50, bare.p99);
  }

  // Many players submitting new bests at once, each its own durable write.
  {
    constexpr int kEach = 100;
    auto r = AtOnce(writers, kEach, [&](int w, int i) {
      std::int64_t who = (static_cast<std::int64_t>(w) * 7919 + i * 104729) % entries + 1;
      store->Write([&](SqlSession& s) {
        store->SubmitScore(s, "boss", {who, "row", 3e12 + w * kEach + i, 2LL * entries + w * kEach + i, "{}", 0});
      });
    });
    std::printf("boss: %d players x %d new bests at once: %.0f submits/s, p50 %.2f ms, p99 %.2f ms\n", writers, kEach,
                r.perSecond, r.p50, r.p99);
  }

  // A second server on the same database answers the rank right after each submit on the first.
  if (store->Db().SharedAcrossProcesses()) {
    auto other = std::make_unique<Store>(OpenDatabase(url));
    int agreed = 0;
    constexpr int kChecks = 100;
    for (int i = 0; i < kChecks; ++i) {
      std::int64_t who = i * 7 % entries + 1;
      store->Write([&](SqlSession& s) {
        store->SubmitScore(s, "level", {who, "row", 5001.0 + i, 3LL * entries + i, "{}", 0});
      });
      std::int64_t here = 0, there = 0;
      store->Read([&](SqlSession& s) { here = store->OwnEntry(s, "level", who)->rank; });
      other->Read([&](SqlSession& s) { there = other->OwnEntry(s, "level", who)->rank; });
      agreed += here == there && here == 1;
    }
    std::printf("second server: same rank (1) right after %d of %d submits on the first\n", agreed, kChecks);
  }

  // Durable single-row updates from many threads at once.
  constexpr int kEach = 200;
  auto* sqlite = dynamic_cast<SqliteDatabase*>(&store->Db());
  std::int64_t commitsBefore = sqlite ? sqlite->CommitCount() : 0;
  auto r = AtOnce(writers, kEach, updateRow);
  std::printf("%d writers x %d durable updates: %.0f writes/s, p50 %.2f ms, p99 %.2f ms", writers, kEach, r.perSecond,
              r.p50, r.p99);
  if (sqlite) std::printf(", %lld commits", static_cast<long long>(sqlite->CommitCount() - commitsBefore));
  std::printf("\nload average at the end %s\n", LoadAverage().c_str());
  return 0;
}
