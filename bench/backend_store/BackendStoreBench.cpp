// Prints: ranking top 100 + own rank with many entries, and durable write throughput with
// concurrent writers (group commit on SQLite).
//   backend_store_bench [URL] [entries] [writers]
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backend/store/SqliteDatabase.h"
#include "backend/store/Store.h"
#include "backend/store/StoreFactory.h"

using namespace mageborn::backend;
using Clock = std::chrono::steady_clock;

static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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
  std::printf("store %s\n", url.rfind("sqlite", 0) == 0 ? "sqlite" : "postgresql");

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
  constexpr int kChunk = 20000;
  for (auto& ranking : rankings) {
    for (int base = 0; base < entries; base += kChunk) {
      store->Write([&](SqlSession& s) {
        for (int i = base; i < std::min(entries, base + kChunk); ++i) {
          store->SubmitScore(s, ranking.id, {i + 1, "row" + std::to_string(i), ranking.score(rng), i, "{}", 0});
        }
      });
    }
  }
  std::printf("filled 2 x %d ranking entries in %.1f s\n", entries, Ms(Clock::now() - start) / 1000);
  store.reset();
  start = Clock::now();
  store = std::make_unique<Store>(OpenDatabase(url));
  std::printf("reopened (rank index rebuilt on SQLite) in %.2f s\n", Ms(Clock::now() - start) / 1000);

  for (auto& ranking : rankings) {
    for (int who : {1, entries / 2, entries}) {
      constexpr int kRounds = 500;
      std::int64_t rank = 0, total = 0;
      std::vector<double> times;
      for (int i = 0; i < kRounds; ++i) {
        auto t0 = Clock::now();
        store->Read([&](SqlSession& s) {
          auto top = store->TopEntries(s, ranking.id, 100);
          total = store->EntryCount(s, ranking.id) + static_cast<std::int64_t>(top.size()) * 0;
          rank = store->OwnEntry(s, ranking.id, who)->rank;
        });
        times.push_back(Ms(Clock::now() - t0));
      }
      std::sort(times.begin(), times.end());
      std::printf("%s: top 100 + count + own rank (account %d, rank %lld of %lld): p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                  ranking.id, who, static_cast<long long>(rank), static_cast<long long>(total), times[kRounds / 2],
                  times[kRounds * 99 / 100], times.back());
    }
  }
  // Score submits that move an entry (a new best) and their durable commit.
  {
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
      auto t0 = Clock::now();
      store->Write([&](SqlSession& s) {
        store->SubmitScore(s, "boss", {i * 4999 % entries + 1, "row", 2e12 + i, entries + i, "{}", 0});
      });
      times.push_back(Ms(Clock::now() - t0));
    }
    std::sort(times.begin(), times.end());
    std::printf("boss: one new best per durable write: p50 %.3f ms, p99 %.3f ms\n", times[100], times[198]);
  }

  // Durable single-row updates from many threads at once.
  store->Write([&](SqlSession& s) {
    for (int w = 0; w < writers; ++w) store->InsertRow(s, {"w" + std::to_string(w), w + 1, "Goods", "{}"}, 0);
  });
  constexpr int kEach = 200;
  std::vector<double> latencies(static_cast<size_t>(writers) * kEach);
  auto* sqlite = dynamic_cast<SqliteDatabase*>(&store->Db());
  std::int64_t commitsBefore = sqlite ? sqlite->CommitCount() : 0;
  auto t0 = Clock::now();
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i) {
        auto a = Clock::now();
        store->Write([&](SqlSession& s) {
          store->UpdateRow(s, "w" + std::to_string(w), "{\"Gold\":{\"N\":\"" + std::to_string(i) + "\"}}", i);
        });
        latencies[static_cast<size_t>(w * kEach + i)] = Ms(Clock::now() - a);
      }
    });
  }
  for (auto& t : threads) t.join();
  double seconds = Ms(Clock::now() - t0) / 1000;
  std::sort(latencies.begin(), latencies.end());
  std::printf("%d writers x %d durable updates: %.0f writes/s, p50 %.2f ms, p99 %.2f ms", writers, kEach,
              static_cast<double>(latencies.size()) / seconds, latencies[latencies.size() / 2],
              latencies[latencies.size() * 99 / 100]);
  if (sqlite) std::printf(", %lld commits", static_cast<long long>(sqlite->CommitCount() - commitsBefore));
  std::printf("\n");
  return 0;
}
