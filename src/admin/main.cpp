/*
 * Turns one command line into one admin API request, sends it and prints the answer. The parsed
 * subcommand fills in the method, path, query and body; the token and transport are added
 * afterwards, so each command works the same way over HTTP or against a database opened in this
 * process. Over HTTP the token comes from the operator, while the in-process service is given a
 * new one for this run. Usage errors found after parsing exit with 2, and failed or refused
 * requests with 1.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "backend/client/InProcessTransport.h"
#include "backend/http/HttpTransport.h"
#include "backend/service/GameService.h"
#include "game/data/rankings/GameRankings.h"

namespace {

using mageborn::backend::ApiRequest;
using Json = nlohmann::ordered_json;

// A named file takes precedence: the environment variable is not consulted even if the file is
// missing or blank. Only the first line counts, trimmed at both ends, so a trailing carriage
// return does no harm. An empty result means no token, which main rejects before sending.
std::string ReadToken(const std::string& file) {
  if (!file.empty()) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    auto a = line.find_first_not_of(" \t\r\n");
    auto b = line.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : line.substr(a, b - a + 1);
  }
  const char* env = std::getenv("MAGEBORN_ADMIN_TOKEN");
  return env ? env : "";
}

// Used only inside this process, to reach the admin routes of an in-process service.
std::string EphemeralToken() {
  // Eight random values are joined as decimal text, so the length varies from run to run.
  std::random_device rd;
  std::string out;
  for (int i = 0; i < 4; ++i) out += std::to_string(rd()) + std::to_string(rd());
  return out;
}

// Makes the name fit in one path segment: a '/' would start another segment and a '?' would start
// the query. For example, nick:a/b?c becomes nick:a_b_c. Other characters pass through unchanged.
std::string PlayerPath(std::string player) {
  for (char& c : player) {
    if (c == '/' || c == '?') c = '_';
  }
  return player;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"mageborn-admin: operator tasks against a server or a database"};
  // Exactly one subcommand must be given, so one branch of the chain below applies.
  app.require_subcommand(1);
  app.footer(
      "A player is the account's inDate, nick:NAME or id:CUSTOMID. Each command has its own --help.\n"
      "Examples:\n"
      "  mageborn-admin --server http://127.0.0.1:8080 --admin-token-file /etc/mageborn/admin-token version 0.2.0\n"
      "  mageborn-admin --server http://127.0.0.1:8080 --admin-token-file TOKEN mail --all --item-type 1 --count 100 --title T\n"
      "  mageborn-admin --db sqlite:///var/lib/mageborn/game.db ranking Rank_Level --limit 20\n"
      "Exit code: 0 done, 1 refused or failed (the answer is printed), other codes a usage error. More: docs/operators.md.");
  std::string server, db, tokenFile;
  app.add_option("--server", server, "server URL, e.g. http://127.0.0.1:8080");
  app.add_option("--db", db, "database URL (sqlite://PATH or postgresql://...), served in this process");
  app.add_option("--admin-token-file", tokenFile, "file holding the admin token (else MAGEBORN_ADMIN_TOKEN)");

  ApiRequest req;
  // Several subcommands bind their options to the same variables. That works because only one of
  // them is parsed per run; the values here are the defaults for options left out.
  std::string player, title, content, code, version, reason, rankingId;
  int itemType = 0;
  long long itemCount = 0, expires = 0, useLimit = 0;
  int limit = 100;
  bool everyone = false;

  auto* mail = app.add_subcommand("mail", "send mail with an item to one player or to everyone");
  // Neither --to nor --all is marked required, because the rule that exactly one is given is
  // checked after parsing.
  mail->add_option("--to", player, "player: account inDate, nick:NAME or id:CUSTOMID");
  mail->add_flag("--all", everyone, "send to every player");
  mail->add_option("--item-type", itemType, "Item_Type number")->required();
  mail->add_option("--count", itemCount, "item count")->required();
  mail->add_option("--title", title)->required();
  mail->add_option("--content", content);
  mail->add_option("--expires-in", expires, "seconds until the mail expires");

  auto* coupon = app.add_subcommand("coupon", "create a coupon code");
  coupon->add_option("--code", code, "code (generated when absent)");
  coupon->add_option("--item-type", itemType)->required();
  coupon->add_option("--count", itemCount)->required();
  coupon->add_option("--use-limit", useLimit, "redemptions in total, 0 for no limit");
  coupon->add_option("--expires-in", expires, "seconds until the code expires");

  auto* publish = app.add_subcommand("version", "publish the latest client version");
  publish->add_option("version", version)->required();

  auto* ban = app.add_subcommand("ban", "block a player");
  ban->add_option("player", player)->required();
  ban->add_option("--reason", reason)->required();
  auto* unban = app.add_subcommand("unban", "lift a player's block");
  unban->add_option("player", player)->required();
  auto* chatBan = app.add_subcommand("chat-ban", "stop a player from chatting");
  chatBan->add_option("player", player)->required();
  auto* chatUnban = app.add_subcommand("chat-unban", "let a player chat again");
  chatUnban->add_option("player", player)->required();
  auto* rows = app.add_subcommand("rows", "show a player's account and rows");
  rows->add_option("player", player)->required();
  auto* ranking = app.add_subcommand("ranking", "show a ranking");
  ranking->add_option("id", rankingId)->required();
  ranking->add_option("--limit", limit, "entries, 1..1000");

  // On a parse error or --help this macro prints the message and returns from main with CLI11's
  // own exit code.
  CLI11_PARSE(app, argc, argv);
  // The two are equal when both URLs are missing or both are given, and either case is refused.
  if (server.empty() == db.empty()) {
    std::cerr << "give exactly one of --server URL or --db URL\n";
    return 2;
  }

  // A subcommand converts to true when it was the one on the command line.
  if (*mail) {
    // With both --all and --to this compares true with true, with neither false with false; both
    // are refused.
    if (everyone == !player.empty()) {
      std::cerr << "mail needs exactly one of --to PLAYER or --all\n";
      return 2;
    }
    Json body{{"itemType", itemType}, {"itemCount", itemCount}, {"title", title}, {"content", content}};
    if (!everyone) body["to"] = player;
    // Zero, the default, means no expiry was asked for, so the field is left out of the body;
    // negative values are left out too.
    if (expires > 0) body["expiresInSeconds"] = expires;
    // The fields are method, path, query, body, bearer token and remote address. The last two stay
    // empty here and are set once the transport is known.
    req = {"POST", "/v1/admin/mail", {}, body.dump(), {}, {}};
  } else if (*coupon) {
    // useLimit is sent even when it is 0, since 0 is a meaningful value (no limit), whereas an
    // absent code asks for a generated one.
    Json body{{"itemType", itemType}, {"itemCount", itemCount}, {"useLimit", useLimit}};
    if (!code.empty()) body["code"] = code;
    if (expires > 0) body["expiresInSeconds"] = expires;
    req = {"POST", "/v1/admin/coupons", {}, body.dump(), {}, {}};
  } else if (*publish) {
    req = {"PUT", "/v1/admin/version", {}, Json{{"version", version}}.dump(), {}, {}};
  } else if (*ban) {
    req = {"POST", "/v1/admin/players/" + PlayerPath(player) + "/ban", {}, Json{{"reason", reason}}.dump(), {}, {}};
  } else if (*unban) {
    // Lifting a block uses the same path as setting it, with DELETE in place of POST and no body.
    req = {"DELETE", "/v1/admin/players/" + PlayerPath(player) + "/ban", {}, {}, {}, {}};
  } else if (*chatBan) {
    req = {"POST", "/v1/admin/players/" + PlayerPath(player) + "/chat-ban", {}, {}, {}, {}};
  } else if (*chatUnban) {
    req = {"DELETE", "/v1/admin/players/" + PlayerPath(player) + "/chat-ban", {}, {}, {}, {}};
  } else if (*rows) {
    req = {"GET", "/v1/admin/players/" + PlayerPath(player) + "/rows", {}, {}, {}, {}};
  } else if (*ranking) {
    // The ranking id gets the same replacement as a player name, and the limit travels in the
    // query string.
    req = {"GET", "/v1/admin/rankings/" + PlayerPath(rankingId), "limit=" + std::to_string(limit), {}, {}, {}};
  }

  mageborn::backend::ApiResponse res;
  if (!server.empty()) {
    auto options = mageborn::backend::HttpTransport::ParseUrl(server);
    if (!options) {
      std::cerr << "unsupported server URL (expected http://HOST:PORT)\n";
      return 2;
    }
    req.bearerToken = ReadToken(tokenFile);
    // Checked before the transport is built, so a missing token is reported as a usage error
    // without contacting the server.
    if (req.bearerToken.empty()) {
      std::cerr << "no admin token: pass --admin-token-file or set MAGEBORN_ADMIN_TOKEN\n";
      return 2;
    }
    mageborn::backend::HttpTransport transport(*options);
    res = transport.Send(req);
  } else {
    mageborn::backend::ServiceConfig config;
    config.databaseUrl = db;
    // The same token goes into the service's configuration and into the request below, so the two
    // must stay in step for the admin routes to answer. --admin-token-file is not read on this
    // path.
    config.adminToken = EphemeralToken();
    config.rankings = mageborn::GameRankings();
    // Declared outside the try block so the service outlives it and is still there for the Send
    // call.
    std::unique_ptr<mageborn::backend::GameService> service;
    try {
      service = mageborn::backend::GameService::Create(config);
    } catch (const std::exception& e) {
      std::cerr << "cannot open " << db << ": " << e.what() << "\n";
      return 1;
    }
    req.bearerToken = config.adminToken;
    req.remoteAddress = "local";
    res = mageborn::backend::InProcessTransport(*service).Send(req);
  }
  // Status 0 means the request got no API answer; the body then holds the error text.
  if (res.status == 0) {
    std::cerr << "request failed: " << res.body << "\n";
    return 1;
  }
  // Parsing without exceptions gives a discarded value for text that is not JSON, which is then
  // printed as it came. The answer goes to standard output even when refused, and the status line
  // to standard error, so piped output stays free of it.
  auto parsed = Json::parse(res.body, nullptr, false);
  std::cout << (parsed.is_discarded() ? res.body : parsed.dump(2)) << "\n";
  if (res.status < 200 || res.status >= 300) {
    std::cerr << "status " << res.status << "\n";
    return 1;
  }
  return 0;
}
