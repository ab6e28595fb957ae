// Load generator for mageborn-server: many players with the game's request mix over loopback
// HTTP, a pipelined-login probe, and a chat connection count test. Prints requests/s and
// p50/p99 per request kind.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "backend/client/BackendClient.h"
#include "backend/http/HttpTransport.h"

using namespace mageborn::backend;
using Clock = std::chrono::steady_clock;

namespace {

const std::vector<std::string> kTables = {"Status",       "Growth",     "Goods",         "Weapon",    "Skill",
                                          "DailyMission", "Collection", "Equipment",     "MagicBook", "Pet",
                                          "UserInfo",     "Rank_Level", "Rank_Boss_0",   "LevelPass", "Costume",
                                          "DailyPass",    "IAPHistory", "Rank_Infinity", "BossTable"};

// The players and seconds settings matter only to mix and writes, connections only to chat and
// requests only to fuzz. serverCpus, db, serverWorkers and delayMs reach a server this program
// starts and change nothing when --server names a running one.
struct Settings {
  std::string server;
  std::string serverCpus;
  std::string db;
  std::string mode = "mix";
  int players = 64;
  double seconds = 10;
  int delayMs = 0;
  int connections = 10'000;
  int serverWorkers = 0;
  int requests = 30'000;
};

// Starts mageborn-server on a fresh SQLite file unless --server names a running one.
class SpawnedServer {
 public:
  explicit SpawnedServer(const Settings& s) {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("mageborn-load-{}", getpid());
    std::filesystem::create_directories(dir_);
    std::string db = s.db.empty() ? "sqlite://" + (dir_ / "load.db").string() : s.db;
    std::vector<std::string> args;
    // taskset replaces itself with the server through exec, so pid_ is the server's own process id
    // with or without it. Readers of /proc rely on that.
    if (!s.serverCpus.empty()) args = {"/usr/bin/taskset", "-c", s.serverCpus};
    std::vector<std::string> rest = {MAGEBORN_SERVER_PATH,
                                     "--listen",
                                     "127.0.0.1",
                                     "--port",
                                     "0",
                                     "--db",
                                     db,
                                     "--account-rate",
                                     "1000000",
                                     "--address-rate",
                                     "100000000",
                                     "--signups-per-address",
                                     "0",
                                     "--log-level",
                                     "warn",
                                     "--delay-ms",
                                     std::to_string(s.delayMs),
                                     "--max-connections",
                                     "50000"};
    if (s.serverWorkers > 0) rest.insert(rest.end(), {"--workers", std::to_string(s.serverWorkers)});
    args.insert(args.end(), rest.begin(), rest.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit ends the child without running the parent's exit
      // handlers or flushing its copied stream buffers a second time.
      _exit(127);
    }
    // The parent drops its write end so that read returns 0 when the child exits early. With it
    // open, a failed start would be noticed only after the 20-second poll timeout.
    close(out[1]);
    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    // The 20 seconds apply to each wait for a byte, not to the whole start. Timeout, end of file
    // and a read error all leave port_ at 0, which throws below.
    while (poll(&p, 1, 20'000) > 0 && read(out[0], &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line.rfind("listening ", 0) == 0) {
        port_ = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(' ') + 1)));
        break;
      }
      line.clear();
    }
    close(out[0]);
    if (!port_) throw std::runtime_error("mageborn-server did not start");
  }
  ~SpawnedServer() {
    // The order matters: ask the server to stop, wait until it is gone, then delete the directory
    // that may hold its database. The error code overload keeps a failed removal from throwing out
    // of the destructor.
    kill(pid_, SIGTERM);
    int status;
    waitpid(pid_, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::uint16_t Port() const { return port_; }
  pid_t Pid() const { return pid_; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

// Timings in milliseconds by request kind. Add and Merge lock; Print sorts the samples in place
// without the lock, so call it only after the threads that merge have been joined.
class Stats {
 public:
  void Add(const std::string& kind, double ms) {
    std::lock_guard lock(mutex_);
    samples_[kind].push_back(ms);
  }
  void Merge(const std::map<std::string, std::vector<double>>& local) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : local) samples_[k].insert(samples_[k].end(), v.begin(), v.end());
  }
  void Print(double seconds, std::uint64_t failures) {
    std::size_t total = 0;
    std::cout << fmt::format("{:<22} {:>9} {:>10} {:>9} {:>9} {:>9}\n", "kind", "count", "per s", "p50 ms", "p99 ms",
                             "max ms");
    for (auto& [kind, v] : samples_) {
      std::sort(v.begin(), v.end());
      auto pct = [&](double p) {
        // Takes an existing sample, without interpolation. With 50 samples p50 is index 25 and p99
        // is index 49 (0.99 * 50 = 49.5, cut), which is also the maximum, so p99 says little for
        // rare kinds.
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
      };
      std::cout << fmt::format("{:<22} {:>9} {:>10.0f} {:>9.2f} {:>9.2f} {:>9.2f}\n", kind, v.size(),
                               v.size() / seconds, pct(0.5), pct(0.99), v.empty() ? 0.0 : v.back());
      total += v.size();
    }
    std::cout << fmt::format("total {} requests in {:.1f} s: {:.0f} requests/s, {} failed\n", total, seconds,
                             total / seconds, failures);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::vector<double>> samples_;
};

// One simulated player, used by a single thread. rows maps a table name to the inDate of the row
// inserted in Prepare, which later updates, transactions and ranking submits name.
struct Player {
  std::unique_ptr<HttpTransport> http;
  std::string token;
  std::map<std::string, std::string> rows;
};

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Takes the request by value because it fills in the player's token. The sample is recorded
// whatever the status, so failed calls count in the percentiles; judging the status is left to the
// caller.
ApiResponse Timed(Player& p, ApiRequest r, const std::string& kind, std::map<std::string, std::vector<double>>& local) {
  r.bearerToken = p.token;
  auto t0 = Clock::now();
  ApiResponse res = p.http->Send(r);
  local[kind].push_back(Ms(t0, Clock::now()));
  return res;
}

// Sign-up and login (the password hash is the cost here), then a first run's 19 inserts.
bool Prepare(Player& p, std::uint16_t port, const std::string& id, std::map<std::string, std::vector<double>>& local) {
  p.http = std::make_unique<HttpTransport>(HttpTransport::Options{"127.0.0.1", port});
  // Hashes run on a bounded pool: a burst of players is told to come back (503), as a game
  // would be. One sample per call, waits included: what the player sees.
  auto hashed = [&](const ApiRequest& r, const char* kind) {
    ApiResponse res;
    auto t0 = Clock::now();
    // Only 503 is retried. The sleeps add up to at most 200 x 50 ms = 10 s, after which the last
    // 503 is returned like any other answer.
    for (int attempt = 0; attempt < 200; ++attempt) {
      res = p.http->Send(r);
      if (res.status != 503) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    local[kind].push_back(Ms(t0, Clock::now()));
    return res;
  };
  hashed(requests::SignUp(id, id), "signup");
  ApiResponse login = hashed(requests::Login(id, id), "login");
  p.token = JsonValue::Parse(login.body)["accessToken"].AsString();
  if (p.token.empty()) return false;
  std::vector<ApiRequest> inserts;
  for (const auto& t : kTables) {
    inserts.push_back(requests::Insert(t, R"({"Gold":0,"Level":1,"Score":0,"Floor":0})"));
    inserts.back().bearerToken = p.token;
  }
  auto answers = p.http->SendBatch(inserts);
  // answers[i] is taken to belong to inserts[i], and both follow the order of kTables, so a table
  // is paired with its inDate by index alone.
  for (std::size_t i = 0; i < kTables.size(); ++i)
    p.rows[kTables[i]] = JsonValue::Parse(answers[i].body)["inDate"].AsString();
  return true;
}

// How busy the started server's cores were while measuring, and how much of that was not the
// server: on a shared machine a run whose cores were taken by others says nothing of the server.
class CoreShare {
 public:
  // Expands a taskset-style list into core numbers: "0,2-3" becomes 0, 2, 3. An empty list gives
  // no cores, and Print then prints nothing.
  CoreShare(const std::string& cpus, pid_t server) : server_(server) {
    std::stringstream list(cpus);
    for (std::string part; std::getline(list, part, ',');) {
      auto dash = part.find('-');
      int first = std::stoi(part.substr(0, dash));
      int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
      for (int c = first; c <= last; ++c) cpus_.push_back(c);
    }
  }
  void Start() { before_ = Sample(); }
  void Print() const {
    Ticks after = Sample();
    // The counters only ever add up, so the difference between two samples is what counts.
    // Example: two cores over 10 s at 100 ticks per second give 2000 ticks; 1500 busy and 1200
    // from the server print as 75 %, 60 % and 15 % for others. The max covers counters read at
    // slightly different moments, where the server's ticks can exceed the busy ones.
    double all = static_cast<double>(after.total - before_.total);
    if (cpus_.empty() || all <= 0) return;
    double busy = static_cast<double>(after.busy - before_.busy),
           mine = static_cast<double>(after.server - before_.server);
    std::ifstream loadavg("/proc/loadavg");
    std::string load;
    loadavg >> load;
    std::cout << fmt::format(
        "server cores busy {:.0f} %: the server {:.0f} %, other processes {:.0f} %; load average {}\n",
        100 * busy / all, 100 * mine / all, 100 * std::max(0.0, busy - mine) / all, load);
  }

 private:
  struct Ticks {
    long long total = 0, busy = 0, server = 0;
  };
  Ticks Sample() const {
    Ticks t;
    std::ifstream stat("/proc/stat");
    for (std::string line; std::getline(stat, line);) {
      int cpu = -1;
      long long v[8] = {};
      if (std::sscanf(line.c_str(), "cpu%d %lld %lld %lld %lld %lld %lld %lld %lld", &cpu, &v[0], &v[1], &v[2], &v[3],
                      &v[4], &v[5], &v[6], &v[7]) != 9 ||
          std::find(cpus_.begin(), cpus_.end(), cpu) == cpus_.end()) {
        continue;
      }
      long long all = 0;
      for (long long x : v) all += x;
      t.total += all;
      t.busy += all - v[3] - v[4];  // all but idle and iowait
    }
    // utime and stime of the whole server process (fields 14 and 15, after the command in brackets).
    std::ifstream proc("/proc/" + std::to_string(server_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(proc)), std::istreambuf_iterator<char>());
    // The command name can itself hold spaces and brackets, so the search goes for the last ')'.
    // Two characters further on stands field 3, which is why the loop counts from 3.
    auto close = text.rfind(')');
    if (close != std::string::npos) {
      std::stringstream fields(text.substr(close + 2));
      std::string f;
      long long utime = 0, stime = 0;
      for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoll(f);
        if (i == 15) stime = std::stoll(f);
      }
      t.server = utime + stime;
    }
    return t;
  }

  std::vector<int> cpus_;
  pid_t server_;
  Ticks before_;
};

// The main thread and the players meet through three atomics: ready counts finished preparations,
// go releases the players together, stop ends their loops. The threads capture the locals by
// reference, so they must be joined before this returns.
int RunPlayers(const Settings& s, std::uint16_t port, pid_t server) {
  Stats stats;
  std::atomic<std::uint64_t> failures{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false}, stop{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < s.players; ++i) {
    threads.emplace_back([&, i] {
      std::map<std::string, std::vector<double>> setup, local;
      Player p;
      const bool ok = Prepare(p, port, fmt::format("load{}-{}", getpid(), i), setup);
      stats.Merge(setup);
      // Counted before the check of ok, so a player that failed to prepare cannot leave the main
      // thread waiting for a full count.
      ++ready;
      if (!ok) {
        ++failures;
        return;
      }
      while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Seeded with the player's index: players roll different sequences, and the same player
      // rolls the same one in the next run.
      std::mt19937 rng(static_cast<unsigned>(i));
      if (s.mode == "mix") {
        std::vector<ApiRequest> reads;
        for (const auto& t : kTables) {
          reads.push_back(requests::MyRows(t));
          reads.back().bearerToken = p.token;
        }
        auto t0 = Clock::now();
        auto answers = p.http->SendBatch(reads);
        local["load 19 (pipelined)"].push_back(Ms(t0, Clock::now()));
        for (const auto& a : answers) failures += a.status != 200;
        Timed(p, requests::ChatJoin(), "chat join", local);
      }
      long gold = 0;
      auto lastChat = Clock::now() - std::chrono::seconds(5);
      while (!stop) {
        ++gold;
        // In mix the rolls split as 50 % row updates, 25 % transactions, 10 % ranking submits, 7 %
        // top lists, 5 % own ranks and 3 % chat; a chat roll within 2 s of the player's last line
        // asks for the time instead. In writes, a roll of 50 or more is a transaction.
        const int roll = static_cast<int>(rng() % 100);
        ApiResponse r;
        if (s.mode == "writes" ? roll < 50 : roll < 50) {
          r = Timed(p, requests::Update("Goods", p.rows["Goods"], fmt::format(R"({{"Gold":{}}})", gold)), "row update",
                    local);
        } else if (s.mode == "writes" || roll < 75) {
          r = Timed(p,
                    requests::Transaction(
                        {{"Goods", p.rows["Goods"], fmt::format(R"({{"Gold":{},"BlueStone":{}}})", gold, gold / 2)},
                         {"Status", p.rows["Status"], fmt::format(R"({{"memory":{}}})", gold)},
                         {"UserInfo", p.rows["UserInfo"], fmt::format(R"({{"dailyEnemyKillCount":{}}})", gold)}}),
                    "transaction (3 ops)", local);
        } else if (roll < 85) {
          r = Timed(p,
                    requests::RankingScore("Rank_Level", p.rows["Rank_Level"],
                                           fmt::format(R"({{"Level":{},"NickName":"p{}"}})", gold % 300, i)),
                    "ranking submit", local);
        } else if (roll < 92) {
          r = Timed(p, requests::RankingTop("Rank_Level", 100), "ranking top 100", local);
        } else if (roll < 97) {
          r = Timed(p, requests::RankingMine("Rank_Level"), "ranking mine", local);
        } else if (Clock::now() - lastChat > std::chrono::seconds(2)) {
          lastChat = Clock::now();
          r = Timed(p, requests::ChatSend(fmt::format("hi {} {}", i, gold)), "chat send", local);
        } else {
          r = Timed(p, requests::UtcTime(), "utc time", local);
        }
        failures += r.status < 200 || r.status >= 300;
      }
      stats.Merge(local);
    });
  }
  while (ready < s.players) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::cout << fmt::format("{} players ready; running '{}' for {:.0f} s\n", s.players, s.mode, s.seconds);
  CoreShare cores(server ? s.serverCpus : "", server);
  cores.Start();
  auto t0 = Clock::now();
  go = true;
  std::this_thread::sleep_for(std::chrono::duration<double>(s.seconds));
  stop = true;
  // Sampled before the join, so the core figures cover the timed window and not the wind-down of
  // the last requests.
  cores.Print();
  for (auto& t : threads) t.join();
  // The time runs until the last thread is joined, because requests under way when stop was set
  // still finish and are counted.
  stats.Print(Ms(t0, Clock::now()) / 1000.0, failures);
  return 0;
}

// A returning player's 19 reads through the send queue (pipelined) against one by one.
// Resident memory of a process in MB, from /proc; 0 when unknown.
double RssMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Mutated requests (broken bytes in paths and bodies, made-up ids, names and numbers, wrong
// tokens, real routes with wrong shapes) from one seeded generator; prints the server's
// resident memory every 5,000 requests and how the answers spread over status classes.
int RunFuzz(const Settings& s, std::uint16_t port, pid_t serverPid) {
  HttpTransport http({"127.0.0.1", port});
  const std::string id = fmt::format("fuzz{}", getpid());
  http.Send(requests::SignUp(id, id));
  const std::string token = JsonValue::Parse(http.Send(requests::Login(id, id)).body)["accessToken"].AsString();
  // The fixed seed gives the same order of choices in each run of the same build; the account id
  // still follows the process id.
  std::mt19937 rng(20261224);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto junk = [&](int maxLen) {
    std::string out(static_cast<size_t>(pick(maxLen) + 1), ' ');
    for (char& c : out) c = static_cast<char>(pick(256));
    return out;
  };
  auto escaped = [&](const std::string& raw) {
    std::string out;
    // Each byte is percent-encoded, even plain letters, so a random '/' or '?' or line break stays
    // inside the one path segment it fills: '/' becomes %2f.
    for (unsigned char c : raw) out += fmt::format("%{:02x}", c);
    return out;
  };
  const std::vector<std::string> paths = {"/v1/tables/Goods/rows/{}",
                                          "/v1/tables/{}/mine",
                                          "/v1/rankings/{}/mine",
                                          "/v1/mail/{}/receive",
                                          "/v1/tables/{}",
                                          "/v1/rankings/{}/score",
                                          "/v1/admin/players/{}/rows",
                                          "/v1/{}"};
  const std::vector<std::string> bodies = {R"({"columns":{"Gold":{}}})",
                                           R"({"customId":"{}","password":"x"})",
                                           R"({"ops":[{"table":"Goods","inDate":"{}"}]})",
                                           R"({"code":"{}"})",
                                           R"({"nickname":"{}"})",
                                           R"({"columns":{"{}":1e400}})"};
  std::map<int, int> byClass;
  std::printf("server RSS before: %.1f MB\n", RssMb(serverPid));
  for (int i = 1; i <= s.requests; ++i) {
    ApiRequest r;
    r.method = std::vector<std::string>{"GET", "POST", "PUT", "DELETE"}[static_cast<size_t>(pick(4))];
    std::string path = paths[static_cast<size_t>(pick(static_cast<int>(paths.size())))];
    r.path = fmt::format(fmt::runtime(path), pick(2) ? escaped(junk(24)) : fmt::format("u{}", rng()));
    std::string body = bodies[static_cast<size_t>(pick(static_cast<int>(bodies.size())))];
    std::string filler = pick(2) ? fmt::format("u{}", rng()) : junk(16);
    // A plain replace, since fmt would read the JSON's own braces as format fields. Each body
    // template must contain "{}", or find returns npos and replace throws.
    body.replace(body.find("{}"), 2, filler);
    // One body in four gets 1 to 4 more random bytes somewhere before its end, which can break the
    // JSON structure itself and not just a value.
    if (pick(4) == 0) body.insert(static_cast<size_t>(pick(static_cast<int>(body.size()))), junk(4));
    r.body = body;
    // About two requests in three carry the token from the login, so that mutated paths and bodies
    // are also tried as a logged-in player.
    r.bearerToken = pick(3) ? token : junk(8);
    ApiResponse res = http.Send(r);
    ++byClass[res.status / 100];
    if (i % 5000 == 0) {
      std::printf("after %6d requests: server RSS %.1f MB; answers 2xx %d, 4xx %d, 5xx %d, other %d\n", i,
                  RssMb(serverPid), byClass[2], byClass[4], byClass[5], byClass[0] + byClass[1] + byClass[3]);
    }
  }
  return byClass[5] == 0 ? 0 : 1;
}

// Times the same 19 reads both ways in each of three rounds. Account, login and one insert per
// table come first, outside the timing.
int RunLogin19(std::uint16_t port) {
  auto factory = [port] { return std::make_unique<HttpTransport>(HttpTransport::Options{"127.0.0.1", port}); };
  BackendClient client(factory, {}, 1);
  const std::string id = fmt::format("returning{}", getpid());
  client.SignUpCustom(id, id);
  if (!client.LoginCustom(id, id).IsSuccess()) return 1;
  for (const auto& t : kTables) client.Insert(t, R"({"Gold":1})");
  client.Queue().Start(false, {});
  for (int round = 0; round < 3; ++round) {
    auto t0 = Clock::now();
    for (const auto& t : kTables) client.QueueGetMyRows(t, {});
    // This thread polls until no queued request is left unprocessed. The 200-microsecond sleep
    // limits how finely the queued time can be measured.
    while (client.Queue().UnprocessedCount() > 0) {
      client.Queue().Poll();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double queued = Ms(t0, Clock::now());
    t0 = Clock::now();
    for (const auto& t : kTables) client.Call(requests::MyRows(t));
    const double serial = Ms(t0, Clock::now());
    std::cout << fmt::format("19 table reads: send queue (pipelined) {:.1f} ms, one request at a time {:.1f} ms\n",
                             queued, serial);
  }
  return 0;
}

// Opens many WebSocket chat connections, then measures how long one line takes to reach all.
int RunChat(const Settings& s, std::uint16_t port) {
  namespace asio = boost::asio;
  namespace beast = boost::beast;
  namespace websocket = beast::websocket;
  using tcp = asio::ip::tcp;
  // Each connection takes a file descriptor, and the soft limit is often far below the default of
  // 10,000 connections. A process may raise it as far as its hard limit without privileges.
  rlimit rl{};
  getrlimit(RLIMIT_NOFILE, &rl);
  rl.rlim_cur = rl.rlim_max;
  setrlimit(RLIMIT_NOFILE, &rl);

  // The accounts share the connections round robin: with 10,000 connections, connection 250 uses
  // token 50 and each account holds 100. With zero connections there are no accounts, but then
  // nothing is taken modulo accounts either.
  const int accounts = std::min(100, s.connections);
  std::vector<std::string> tokens;
  HttpTransport http({"127.0.0.1", port});
  for (int i = 0; i < accounts; ++i) {
    const std::string id = fmt::format("chat{}-{}", getpid(), i);
    http.Send(requests::SignUp(id, id));
    auto login = http.Send(requests::Login(id, id));
    tokens.push_back(JsonValue::Parse(login.body)["accessToken"].AsString());
    ApiRequest nick = requests::UpdateNickname(fmt::format("c{}", i));
    nick.bearerToken = tokens.back();
    http.Send(nick);
  }

  asio::io_context ioc;
  struct Conn {
    explicit Conn(asio::io_context& io) : ws(io) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buf;
    bool joined = false;
  };
  std::vector<std::unique_ptr<Conn>> conns;
  std::atomic<int> joined{0}, failed{0}, received{0};
  std::vector<double> arrival;
  std::mutex arrivalMutex;
  Clock::time_point sentAt{};
  std::atomic<bool> measuring{false};
  const auto ep = tcp::endpoint(asio::ip::make_address("127.0.0.1"), port);

  // A std::function, so that the handler can call it again to wait for the next frame. One read is
  // pending per connection at a time, so its buffer and joined flag need no lock although two
  // threads run handlers. An error ends the chain for that connection.
  std::function<void(Conn*)> readLoop = [&](Conn* c) {
    c->ws.async_read(c->buf, [&, c](beast::error_code ec, std::size_t) {
      if (ec) return;
      std::string frame = beast::buffers_to_string(c->buf.data());
      c->buf.consume(c->buf.size());
      if (!c->joined && frame.find("\"joined\"") != std::string::npos) {
        c->joined = true;
        ++joined;
      } else if (measuring && frame.find("fanout-probe") != std::string::npos) {
        std::lock_guard lock(arrivalMutex);
        arrival.push_back(Ms(sentAt, Clock::now()));
        ++received;
      }
      readLoop(c);
    });
  };
  auto t0 = Clock::now();
  for (int i = 0; i < s.connections; ++i) {
    conns.push_back(std::make_unique<Conn>(ioc));
    // The handlers keep this raw pointer. It stays valid while conns grows, since the vector moves
    // the unique_ptrs and not the Conn objects.
    Conn* c = conns.back().get();
    const std::string token = tokens[i % accounts];
    beast::get_lowest_layer(c->ws).async_connect(ep, [&, c, token](beast::error_code ec) {
      if (ec) return void(++failed);
      beast::get_lowest_layer(c->ws).socket().set_option(tcp::no_delay(true));
      c->ws.set_option(websocket::stream_base::decorator(
          [token](websocket::request_type& req) { req.set(beast::http::field::authorization, "Bearer " + token); }));
      c->ws.async_handshake("127.0.0.1", "/v1/chat/ws", [&, c](beast::error_code hec) {
        if (hec) return void(++failed);
        readLoop(c);
      });
    });
  }
  std::vector<std::thread> io;
  // Keeps run() from returning when no operation is pending, for example after every connect has
  // failed.
  auto guard = asio::make_work_guard(ioc);
  for (int i = 0; i < 2; ++i) io.emplace_back([&] { ioc.run(); });
  // Failures count towards the target, so refused connections do not hold up the wait. A
  // connection that opens but gets no "joined" frame counts as neither and is waited for up to 120
  // s.
  while (joined + failed < s.connections && Clock::now() - t0 < std::chrono::seconds(120)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::cout << fmt::format("chat connections: {} joined, {} failed, in {:.1f} s\n", joined.load(), failed.load(),
                           Ms(t0, Clock::now()) / 1000.0);
  for (int round = 0; round < 3 && joined > 0; ++round) {
    received = 0;
    {
      std::lock_guard lock(arrivalMutex);
      arrival.clear();
    }
    measuring = true;
    ApiRequest send = requests::ChatSend(fmt::format("fanout-probe {}", round));
    send.bearerToken = tokens[round % accounts];
    // Arrival times count from here, so they include the HTTP request's way to the server and not
    // only the spread to the sockets.
    sentAt = Clock::now();
    auto res = http.Send(send);
    while (received < joined && Clock::now() - sentAt < std::chrono::seconds(20)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    measuring = false;
    std::lock_guard lock(arrivalMutex);
    std::sort(arrival.begin(), arrival.end());
    auto pct = [&](double p) {
      return arrival.empty() ? 0.0
                             : arrival[std::min(arrival.size() - 1, static_cast<std::size_t>(p * arrival.size()))];
    };
    std::cout << fmt::format(
        "line {} (send status {}): reached {} of {} connections; p50 {:.1f} ms, p99 {:.1f} ms, last {:.1f} ms\n", round,
        res.status, received.load(), joined.load(), pct(0.5), pct(0.99), arrival.empty() ? 0.0 : arrival.back());
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // stays under the spam limit
  }
  guard.reset();
  for (auto& c : conns) {
    beast::error_code ignored;
    beast::get_lowest_layer(c->ws).socket().close(ignored);
  }
  // stop lets run() return even with handlers still queued. The join must come before the function
  // ends, because the handlers refer to its locals and to the Conn objects.
  ioc.stop();
  for (auto& t : io) t.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  CLI::App app{"mageborn-server load generator (loopback only)"};
  app.add_option("--server", s.server, "http://127.0.0.1:PORT of a running server; default: start one");
  app.add_option("--server-cpus", s.serverCpus, "CPU list for the started server (taskset), e.g. 0,1");
  app.add_option("--db", s.db, "database URL for the started server (default: a fresh SQLite file)");
  app.add_option("--mode", s.mode, "mix, writes, login19, chat or fuzz")
      ->check(CLI::IsMember({"mix", "writes", "login19", "chat", "fuzz"}));
  app.add_option("--requests", s.requests, "mutated requests (mode fuzz)");
  app.add_option("--players", s.players, "concurrent players");
  app.add_option("--seconds", s.seconds, "measured seconds");
  app.add_option("--server-workers", s.serverWorkers, "handler threads of the started server");
  app.add_option("--delay-ms", s.delayMs, "answer delay of the started server");
  app.add_option("--connections", s.connections, "chat connections (mode chat)");
  CLI11_PARSE(app, argc, argv);
  // Writing to a connection the peer has closed then returns an error and does not kill the
  // program. An ignored signal stays ignored across fork and execv, so a server started below
  // begins with it ignored too.
  std::signal(SIGPIPE, SIG_IGN);

  // Declared outside the branch so that a started server lives until main returns; its destructor
  // then stops it on each return path below.
  std::unique_ptr<SpawnedServer> spawned;
  std::uint16_t port = 0;
  if (s.server.empty()) {
    spawned = std::make_unique<SpawnedServer>(s);
    port = spawned->Port();
  } else {
    auto o = HttpTransport::ParseUrl(s.server);
    if (!o || (o->host != "127.0.0.1" && o->host != "localhost" && o->host != "::1")) {
      std::cerr << "--server must be a loopback http:// URL\n";
      return 2;
    }
    port = o->port;
  }
  if (s.mode == "login19") return RunLogin19(port);
  if (s.mode == "chat") return RunChat(s, port);
  if (s.mode == "fuzz") {
    if (!spawned) {
      std::cerr << "--mode fuzz starts its own server (it reads the server's memory)\n";
      return 2;
    }
    return RunFuzz(s, port, spawned->Pid());
  }
  return RunPlayers(s, port, spawned ? spawned->Pid() : 0);
}
