/*
 * Turns the command line, the environment and a TOML file into one checked ServerSettings for the
 * server's start. CLI11 first fills the struct and some local variables, the TOML file then fills
 * what CLI11 was not given, and last the ranges are checked and the locals converted into the http
 * and service options. Token files, the store key and the game data are read after that merge,
 * when their paths are final. A failed check prints to stderr and sets exit code 2. The database
 * folder is prepared by a separate call, which main makes before it creates the service.
 */
#include "server/ServerSettings.h"

#include "app/GameDataLocation.h"
#include "backend/service/ReceiptVerifier.h"
#include "game/data/rankings/GameRankings.h"
#include "game/data/rankings/RaidScoreBound.h"
#include "game/data/sheets/PurchaseCatalog.h"
#include "game/data/sheets/SheetLoader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include <toml++/toml.h>
#include <CLI/CLI.hpp>

namespace mageborn::server {

namespace {

// Copies one TOML setting into `value`, which keeps its default or parsed content when the key is
// absent. `key` is a dotted path, so "limits.idle_timeout_ms" reaches into the [limits] table.
template <class T>
void FromToml(const toml::table& t, std::string_view key, CLI::Option* opt, T& value) {
  // CLI11 counts a value taken from an option's environment variable like one from a flag, so this
  // one test keeps both from being overwritten by the file.
  if (opt && opt->count() > 0) return;
  if (auto v = t.at_path(key).value<T>()) value = *v;
}

// The first key of `t` that no setting reads, as its dotted path.
std::optional<std::string> UnknownKey(const toml::table& t, const std::set<std::string>& known,
                                      const std::string& prefix = "") {
  // toml++ keeps a table's keys sorted, so with several unknown keys the one reported is the first
  // by name, not by place in the file.
  for (const auto& [k, node] : t) {
    std::string path = prefix + std::string(k.str());
    if (known.count(path)) {
      // Array entries are tables of their own, so they are checked against their own key list with
      // an empty prefix. A stray "colour" in a [[rankings]] entry is reported as
      // "rankings.colour".
      if (path == "rankings" && node.is_array()) {
        for (const auto& entry : *node.as_array()) {
          const auto* r = entry.as_table();
          if (!r) return path;
          if (auto bad = UnknownKey(*r, {"id", "table", "score_column"})) return path + "." + *bad;
        }
      }
      continue;
    }
    // A section such as [limits] is not in `known` itself; only its full paths are. The walk goes
    // down with the prefix "limits." and judges each key inside.
    if (const auto* section = node.as_table()) {
      if (auto bad = UnknownKey(*section, known, path + ".")) return bad;
      continue;
    }
    return path;
  }
  return std::nullopt;
}

}  // namespace

bool ReadAdminToken(const std::string& path, std::string& token, std::string& error) {
  // Cleared first, so that a refusal never leaves a token from an earlier call in the caller's
  // settings.
  token.clear();
  const std::string make = "make it with: umask 077; head -c 32 /dev/urandom | base64 > " + path;
  // stat follows symbolic links, so the type and mode checked below are those of the file a link
  // points to.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = "the admin token file " + path + " cannot be read (" + std::strerror(errno) + "); " + make;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "the admin token file " + path + " is not a file; " + make;
    return false;
  }
  // The mask 077 keeps the group and other bits. Mode 0640 leaves 040 and is refused with "640" in
  // the message, while 0600 and 0400 leave 0 and pass.
  if ((st.st_mode & 077) != 0) {
    error = "the admin token file " + path + " is open to other users (mode " +
            fmt::format("{:03o}", st.st_mode & 0777) + "); run: chmod 600 " + path;
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = "the admin token file " + path + " cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  std::string line;
  std::getline(in, line);
  // Only the first line counts, so a file that starts with a blank line is reported as empty even
  // if text follows.
  const auto first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    error = "the admin token file " + path + " is empty; " + make;
    return false;
  }
  // A non-blank character exists by now, so this cannot be npos. For "  abc" with a trailing
  // carriage return, first is 2 and last is 4, which gives substr(2, 3), or "abc".
  const auto last = line.find_last_not_of(" \t\r\n");
  token = line.substr(first, last - first + 1);
  // A short token can be guessed over the network; the command above makes 44 characters.
  constexpr std::size_t kMinimum = 32;
  if (token.size() < kMinimum) {
    error = "the admin token file " + path + " holds " + std::to_string(token.size()) + " characters, at least " +
            std::to_string(kMinimum) + " are needed; " + make;
    // The short token was already stored in the output, so it is taken back before failing.
    token.clear();
    return false;
  }
  return true;
}

bool PrepareDatabaseFolder(const std::string& databaseUrl, std::string& error) {
  constexpr std::string_view kSqlite = "sqlite://";
  if (databaseUrl.rfind(kSqlite, 0) != 0) return true;
  const std::filesystem::path file(databaseUrl.substr(kSqlite.size()));
  const std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  // A bare file name has no parent and goes into the working directory. A folder that already
  // exists is left as it is, its permissions included.
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string() + ", the folder of the database " + file.string() + " (" + ec.message() +
            "); create it for the user running the server (sudo install -d -m 700 -o $(id -un) " + folder.string() +
            ") or pick another --db path";
    return false;
  }
  // Reached only for a folder that was missing before. Just the innermost folder gets this mode;
  // parents created on the way keep what the umask gave them.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  return true;
}

// Must run before anything else uses `s`. On false `s` may be partly filled and should be dropped;
// the exit code is then the one to end the process with.
bool LoadServerSettings(int argc, char** argv, ServerSettings& s, int& exitCode) {
  CLI::App app{"mageborn-server: the game's back-end over HTTP and WebSocket"};
  app.footer(
      "An admin token file: umask 077; head -c 32 /dev/urandom | base64 > FILE (without one the admin routes are off).\n"
      "Installed by the package, the server runs under systemd with /etc/mageborn/server.toml and its data in\n"
      "/var/lib/mageborn. Running it, PostgreSQL, TLS, backups, metrics: /usr/share/doc/mageborn/operators.md.");
  std::string configFile;
  // Settings that end up in another type are held in plain integers until the flags and the file
  // are merged, and converted further down.
  int port = 8080;
  int delayMs = 0;
  int idleMs = 60'000;
  int requestMs = 15'000;
  std::int64_t maxBody = 256 << 10;  // the service's own body limit
  std::int64_t maxConnections = 20'000;
  std::vector<std::string> rankingSpecs;
  // Set before parsing because CLI11 writes to a bound variable only when its option is given, so
  // this stays as the default.
  s.service.databaseUrl = "sqlite://mageborn-server.db";

  // The options below keep their returned pointers, since FromToml needs them to see which were
  // given. This one needs none: it names the file itself and cannot be set from inside it.
  app.add_option("--config", configFile, "TOML settings file")->envname("MAGEBORN_CONFIG");
  auto* listen = app.add_option("--listen", s.http.address, "address to bind")->envname("MAGEBORN_LISTEN");
  auto* portOpt = app.add_option("--port", port, "port (0 picks a free one)")->envname("MAGEBORN_PORT");
  auto* db = app.add_option("--db", s.service.databaseUrl, "sqlite://PATH or postgresql://...")->envname("MAGEBORN_DB");
  auto* adminFile = app.add_option("--admin-token-file", s.adminTokenFile, "file holding the admin token")
                        ->envname("MAGEBORN_ADMIN_TOKEN_FILE");
  auto* delay = app.add_option("--delay-ms", delayMs, "milliseconds added to every answer (benchmarks)")
                    ->envname("MAGEBORN_DELAY_MS");
  auto* io = app.add_option("--io-threads", s.http.ioThreads, "network threads");
  auto* workers = app.add_option("--workers", s.http.workerThreads, "request handler threads");
  auto* body = app.add_option("--max-body-bytes", maxBody, "largest request body");
  auto* conns = app.add_option("--max-connections", maxConnections, "open connections at most");
  auto* idle = app.add_option("--idle-timeout-ms", idleMs, "keep-alive idle timeout");
  auto* reqTimeout = app.add_option("--request-timeout-ms", requestMs, "time to read or write one request");
  auto* accountRate = app.add_option("--account-rate", s.service.accountRate, "requests per second per account");
  auto* addressRate = app.add_option("--address-rate", s.service.addressRate, "requests per second per address");
  auto* signUps = app.add_option("--signups-per-address", s.service.signUpsPerAddress,
                                 "sign-ups per address in 5 minutes (0: no limit)");
  auto* chatAddress = app.add_option("--chat-address", s.service.chatAddress, "chat address told to clients");
  auto* rankings = app.add_option("--ranking", rankingSpecs, "ranking as ID:TABLE:SCORECOLUMN (repeatable)");
  auto* logLevel =
      app.add_option("--log-level", s.logLevel, "trace, debug, info, warn, error")->envname("MAGEBORN_LOG_LEVEL");
  auto* cert = app.add_option("--tls-cert", s.tlsCert, "TLS certificate (PEM)");
  auto* key = app.add_option("--tls-key", s.tlsKey, "TLS private key (PEM)");
  auto* accessSeconds = app.add_option("--access-token-seconds", s.service.accessTokenSeconds, "access token lifetime");
  auto* refreshSeconds =
      app.add_option("--refresh-token-seconds", s.service.refreshTokenSeconds, "refresh token lifetime");
  std::string dataDir;
  auto* data =
      app.add_option("--data-dir", dataDir, "the game's data (sheets, maps), which boss scores are checked with")
          ->envname("MAGEBORN_DATA_DIR");
  auto* storeKey = app.add_option("--store-public-key", s.storePublicKeyFile,
                                  "the purchase store's public key file (64 hex digits); none: purchases refused");
  auto* metricsFile = app.add_option("--metrics-token-file", s.metricsTokenFile,
                                     "file holding the token GET /metrics asks for (none: open)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help also arrives here as a ParseError. exit() prints the help or the error and returns
    // the matching code, 0 for help, so a false return is not always a failure.
    exitCode = app.exit(e);
    return false;
  }

  if (!configFile.empty()) {
    toml::table t;
    try {
      t = toml::parse_file(configFile);
    } catch (const toml::parse_error& e) {
      std::cerr << "cannot read " << configFile << ": " << e.description() << "\n";
      exitCode = 2;
      return false;
    }
    // This list has to match the reads below: a setting added there but not here would be rejected
    // as unknown. "rankings" and "chat.bad_words" are arrays and are read by hand instead of by
    // FromToml.
    static const std::set<std::string> kKnown = {"listen",
                                                 "port",
                                                 "db",
                                                 "admin_token_file",
                                                 "metrics_token_file",
                                                 "delay_ms",
                                                 "io_threads",
                                                 "workers",
                                                 "limits.max_body_bytes",
                                                 "limits.max_connections",
                                                 "limits.idle_timeout_ms",
                                                 "limits.request_timeout_ms",
                                                 "limits.account_rate",
                                                 "limits.address_rate",
                                                 "limits.signups_per_address",
                                                 "chat.address",
                                                 "chat.bad_words",
                                                 "log_level",
                                                 "tls.cert",
                                                 "tls.key",
                                                 "tokens.access_seconds",
                                                 "tokens.refresh_seconds",
                                                 "data_dir",
                                                 "rankings",
                                                 "store.public_key_file"};
    // A misspelled key stops the start, because otherwise the default would stay in force without
    // a word.
    if (auto bad = UnknownKey(t, kKnown)) {
      std::cerr << "mageborn-server: unknown setting '" << *bad << "' in " << configFile << "\n";
      exitCode = 2;
      return false;
    }
    FromToml(t, "metrics_token_file", metricsFile, s.metricsTokenFile);
    FromToml(t, "data_dir", data, dataDir);
    FromToml(t, "tokens.access_seconds", accessSeconds, s.service.accessTokenSeconds);
    FromToml(t, "tokens.refresh_seconds", refreshSeconds, s.service.refreshTokenSeconds);
    FromToml(t, "listen", listen, s.http.address);
    FromToml(t, "port", portOpt, port);
    FromToml(t, "db", db, s.service.databaseUrl);
    FromToml(t, "admin_token_file", adminFile, s.adminTokenFile);
    FromToml(t, "delay_ms", delay, delayMs);
    FromToml(t, "io_threads", io, s.http.ioThreads);
    FromToml(t, "workers", workers, s.http.workerThreads);
    FromToml(t, "limits.max_body_bytes", body, maxBody);
    FromToml(t, "limits.max_connections", conns, maxConnections);
    FromToml(t, "limits.idle_timeout_ms", idle, idleMs);
    FromToml(t, "limits.request_timeout_ms", reqTimeout, requestMs);
    FromToml(t, "limits.account_rate", accountRate, s.service.accountRate);
    FromToml(t, "limits.address_rate", addressRate, s.service.addressRate);
    FromToml(t, "limits.signups_per_address", signUps, s.service.signUpsPerAddress);
    FromToml(t, "chat.address", chatAddress, s.service.chatAddress);
    FromToml(t, "log_level", logLevel, s.logLevel);
    FromToml(t, "tls.cert", cert, s.tlsCert);
    FromToml(t, "tls.key", key, s.tlsKey);
    FromToml(t, "store.public_key_file", storeKey, s.storePublicKeyFile);
    // Rankings are not merged: a single --ranking flag replaces the file's whole array.
    if (rankings->count() == 0) {
      if (auto* arr = t["rankings"].as_array()) {
        for (auto& node : *arr) {
          if (auto* r = node.as_table()) {
            // Entries are put into the flag's ID:TABLE:SCORECOLUMN form so that one parser checks
            // both sources. A missing field becomes an empty part, for example "power::score",
            // which that parser rejects.
            rankingSpecs.push_back((*r)["id"].value_or(std::string()) + ":" + (*r)["table"].value_or(std::string()) +
                                   ":" + (*r)["score_column"].value_or(std::string()));
          }
        }
      }
    }
    // The word list has no flag, so the file is its only source here. Entries that are not strings
    // are passed over.
    if (auto words = t["chat"]["bad_words"].as_array()) {
      for (auto& w : *words) {
        if (auto v = w.value<std::string>()) s.service.badWords.push_back(*v);
      }
    }
  }

  // Has to come before the cast to 16 bits below, where 65536 would wrap to 0 and mean "pick a
  // free port".
  if (port < 0 || port > 65535) {
    std::cerr << "--port must be 0..65535\n";
    exitCode = 2;
    return false;
  }
  // Both empty means no TLS files and both set means a full pair; one without the other is
  // refused.
  if (s.tlsCert.empty() != s.tlsKey.empty()) {
    std::cerr << "--tls-cert and --tls-key go together\n";
    exitCode = 2;
    return false;
  }
  s.http.tlsCert = s.tlsCert;
  s.http.tlsKey = s.tlsKey;
  s.http.port = static_cast<std::uint16_t>(port);
  s.http.delay = std::chrono::milliseconds(delayMs);
  s.http.idleTimeout = std::chrono::milliseconds(idleMs);
  s.http.requestTimeout = std::chrono::milliseconds(requestMs);
  s.http.maxBodyBytes = static_cast<std::size_t>(maxBody);
  s.http.maxConnections = static_cast<std::size_t>(maxConnections);
  // With no ranking configured the built-in ones are used. They need the raid score bound from the
  // game data, so such a server does not start without readable data.
  if (rankingSpecs.empty()) {
    const auto found = GameDataLocation::Find(dataDir, "/proc/self/exe", {MAGEBORN_ASSET_DIR});
    std::string error = found.error;
    // When no data folder was found, Load is skipped and the message from Find is the one printed;
    // otherwise Load may put its own reason in `error`.
    auto raid = found.ok() ? RaidScoreBound::Load(found.roots.front(), error) : nullptr;
    if (!raid) {
      std::cerr << "mageborn-server: cannot read the game data (--data-dir), which boss scores are checked against: "
                << error << "\n";
      exitCode = 2;
      return false;
    }
    s.service.rankings = GameRankings(raid);
  } else {
    // Configured rankings replace whatever the list held, and this path needs no game data.
    s.service.rankings.clear();
    for (const auto& spec : rankingSpecs) {
      auto a = spec.find(':');
      // Without a first colon the search starts at npos and finds nothing, so both positions are
      // npos. In "power:user_data:score" a is 5 and b is 15, which cuts the parts at 0, 6 and 16.
      auto b = spec.find(':', a == std::string::npos ? a : a + 1);
      // The last three tests catch an empty id, table and column in that order. A third colon is
      // not an error: in "a:b:c:d" the column is "c:d".
      if (a == std::string::npos || b == std::string::npos || a == 0 || b == a + 1 || b + 1 >= spec.size()) {
        std::cerr << "bad ranking '" << spec << "', expected ID:TABLE:SCORECOLUMN\n";
        exitCode = 2;
        return false;
      }
      s.service.rankings.push_back({spec.substr(0, a), spec.substr(a + 1, b - a - 1), spec.substr(b + 1)});
    }
  }
  // Equal lifetimes pass. A refresh token that ended before its access token could not be used to
  // renew it.
  if (s.service.accessTokenSeconds < 60 || s.service.refreshTokenSeconds < s.service.accessTokenSeconds) {
    std::cerr << "mageborn-server: token lifetimes must be at least 60 s, the refresh token's no shorter than the "
                 "access token's\n";
    exitCode = 2;
    return false;
  }
  if (!s.metricsTokenFile.empty()) {
    std::string error;
    // Writes straight into the http options, which main hands to the HttpServer.
    if (!ReadAdminToken(s.metricsTokenFile, s.http.metricsToken, error)) {
      // The same checks as the admin token's; the message names this file's role.
      if (error.rfind("the admin token file", 0) == 0) error.replace(4, 5, "metrics");
      std::cerr << "mageborn-server: " << error << "\n";
      exitCode = 2;
      return false;
    }
  }
  if (!s.storePublicKeyFile.empty()) {
    // What each product delivers comes from the purchase sheets of the same game data.
    const auto found = GameDataLocation::Find(dataDir, "/proc/self/exe", {MAGEBORN_ASSET_DIR});
    // Must be set before ReadStoreSettings, which takes the sheets folder from this field.
    if (found.ok()) s.gameDataDir = found.roots.front().string();
    std::string error = found.error;
    if (!found.ok() || !ReadStoreSettings(s, error)) {
      std::cerr << "mageborn-server: " << error << "\n";
      exitCode = 2;
      return false;
    }
  }
  // With no file named the token is left unset, and main logs that the admin routes are disabled.
  if (!s.adminTokenFile.empty()) {
    std::string error;
    if (!ReadAdminToken(s.adminTokenFile, s.service.adminToken, error)) {
      std::cerr << "mageborn-server: " << error << "\n";
      exitCode = 2;
      return false;
    }
  }
  return true;
}

// Expects storePublicKeyFile and gameDataDir to be set. The key and the products are stored only
// after both sources were read, so a failure changes neither.
bool ReadStoreSettings(ServerSettings& s, std::string& error) {
  std::ifstream in(s.storePublicKeyFile);
  if (!in) {
    error = "cannot read the store public key file " + s.storePublicKeyFile;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto key = backend::ReceiptVerifier::KeyFromHex(text.str());
  if (!key) {
    error = s.storePublicKeyFile + " does not hold a store public key (64 hex digits)";
    return false;
  }
  const std::string& dir = s.gameDataDir;
  std::vector<SheetError> errors;
  GameSheets sheets = SheetLoader::LoadAll(std::filesystem::path(dir) / "sheets", errors);
  // One sheet error is enough to refuse the start, even if other sheets loaded; only the first is
  // shown.
  if (!errors.empty()) {
    error = "cannot read the purchase sheets in " + dir + "/sheets (--data-dir): " + errors.front().ToString();
    return false;
  }
  s.service.storePublicKey = *key;
  s.service.products = PurchaseCatalog::Build(sheets.inAppPurchase, sheets.levelPass);
  return true;
}

}  // namespace mageborn::server
