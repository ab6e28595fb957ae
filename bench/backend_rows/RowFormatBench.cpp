// Player rows as TEXT against JSONB on PostgreSQL: durable updates of a game-sized row from many
// writers, then reads of the rows, in alternating rounds so machine noise hits both alike.
//   backend_rows_bench POSTGRES_URL [writers] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "backend/store/StoreFactory.h"

using namespace mageborn::backend;
using Clock = std::chrono::steady_clock;

namespace {

// Creates two tables that differ only in the type of their data column, fills both with the same
// rows, and times updates and then reads on each in turn. All of it happens in a schema named
// after the process id, which the last statement drops with everything in it. The timing function
// starts one thread per writer, gives each its own row and its own stretch of a shared latency
// array, and sorts that array after the join.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// About the size and shape of a player's Status row: 40 typed columns, about 1.3 KB.
std::string GameRow(int version) {
  std::string out = "{";
  for (int c = 0; c < 40; ++c) {
    if (c) out += ',';
    out += "\"Column" + std::to_string(c) + "\":";
    // The literal is split after each \x99 because a hex escape takes in every hex digit that
    // follows: "\x992" would be read as one escape. Columns 0, 4, 8 and so on are strings, the
    // others numbers; version 2 gives column 5 the value 2 * 40 + 5 = 85.
    out += c % 4 == 0 ? "{\"S\":\"1\xE2\x97\x99"
                        "2\xE2\x97\x99"
                        "3\xE2\x97\x99" +
                            std::to_string(version) + "\"}"
                      : "{\"N\":\"" + std::to_string(version * 40 + c) + "\"}";
  }
  return out + "}";
}

struct Result {
  double perSecond, p50, p99;
};

Result Run(Database& db, const std::string& table, int writers, int each, bool write) {
  // One slot per call, so the threads write without a lock: with 200 calls each, call 5 of writer
  // 2 lands in slot 405. writers and each must be at least 1, since the percentiles below index
  // into the array.
  std::vector<double> latencies(static_cast<size_t>(writers * each));
  auto t0 = Clock::now();
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([&, w] {
      std::string id = "r" + std::to_string(w);
      for (int i = 0; i < each; ++i) {
        auto a = Clock::now();
        if (write) {
          db.Write([&](SqlSession& s) {
            s.Execute("UPDATE " + table + " SET data = ? WHERE in_date = ?", {GameRow(i), id});
          });
        } else {
          db.Read([&](SqlSession& s) { s.Query("SELECT data FROM " + table + " WHERE in_date = ?", {id}); });
        }
        latencies[static_cast<size_t>(w * each + i)] = Ms(Clock::now() - a);
      }
    });
  }
  for (auto& t : threads) t.join();
  double seconds = Ms(Clock::now() - t0) / 1000;
  std::sort(latencies.begin(), latencies.end());
  return {static_cast<double>(latencies.size()) / seconds, latencies[latencies.size() / 2],
          latencies[latencies.size() * 99 / 100]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: backend_rows_bench POSTGRES_URL [writers] [rounds]\n");
    return 2;
  }
  std::string url = argv[1];
  int writers = argc > 2 ? std::stoi(argv[2]) : 32;
  int rounds = argc > 3 ? std::stoi(argv[3]) : 4;
  std::string schema = "rows_bench_" + std::to_string(::getpid());
  auto db = OpenDatabase(url + (url.find('?') == std::string::npos ? "?" : "&") + "schema=" + schema +
                         "&pool=" + std::to_string(writers));
  const char* tables[] = {"rows_text", "rows_jsonb"};
  db->Write([&](SqlSession& s) {
    for (const char* t : tables) {
      s.Execute(std::string("CREATE TABLE ") + t + " (in_date TEXT PRIMARY KEY, data " +
                (std::string(t) == "rows_text" ? "TEXT" : "JSONB") + " NOT NULL)");
      // Run updates and reads rows r0 to r(writers - 1) by key, so they must exist first: an
      // UPDATE that matches no row would succeed and measure nothing.
      for (int w = 0; w < writers; ++w) {
        s.Execute(std::string("INSERT INTO ") + t + " VALUES (?, ?)", {"r" + std::to_string(w), GameRow(0)});
      }
    }
  });
  std::printf("row of %zu bytes, %d writers, durable updates then reads, %d alternating rounds\n", GameRow(0).size(),
              writers, rounds);
  for (int round = 0; round < rounds; ++round) {
    for (const char* t : tables) {
      Result w = Run(*db, t, writers, 200, true);
      Result r = Run(*db, t, writers, 400, false);
      // t + 5 skips the "rows_" prefix, so the table prints as text or jsonb.
      std::printf("round %d %-10s updates %6.0f/s p50 %.2f ms p99 %.2f ms | reads %6.0f/s p50 %.2f ms p99 %.2f ms\n",
                  round + 1, t + 5, w.perSecond, w.p50, w.p99, r.perSecond, r.p50, r.p99);
    }
  }
  db->Write([&](SqlSession& s) { s.Execute("DROP SCHEMA \"" + schema + "\" CASCADE"); });
  return 0;
}
