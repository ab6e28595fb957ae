/*
 * Answers the game's API requests. Handle applies the size and address limits, parses the body and
 * calls Route, which serves the public and admin routes first and authenticates the player for the
 * rest. Handlers check their input, do their work inside store Read and Write callbacks, and
 * refuse by throwing ApiError; thrown inside a write it also undoes that write, and Handle turns
 * it into the response. Accounts, tokens, rows, mail and rankings live in the store, while chat
 * membership, filter choices and the repeat check live in memory under chatMutex.
 */
#include "backend/service/GameService.h"

#include <sodium.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <unordered_map>

#include "backend/service/ApiError.h"
#include "backend/service/LoginThrottle.h"
#include "backend/service/PasswordHasher.h"
#include "backend/service/PurchaseDesk.h"
#include "backend/service/RateLimiter.h"
#include "backend/service/TypedRow.h"
#include "backend/service/UtcTime.h"
#include "backend/service/Utf8.h"
#include "backend/store/Store.h"
#include "backend/store/StoreFactory.h"

namespace mageborn::backend {
namespace {

using nlohmann::json;

constexpr size_t kMaxBody = 256 * 1024;
constexpr size_t kMaxOps = 25;
constexpr size_t kMaxColumns = 512;
constexpr size_t kMaxRowBytes = 64 * 1024;
// With kMaxRowBytes this bounds a player's stored rows: 64 rows of 64 KiB are 4 MiB. The count is
// not per table.
constexpr std::int64_t kMaxRowsPerPlayer = 64;
constexpr std::int64_t kChatKeep = 1000;
constexpr const char* kChannelId = "public";

std::string Hex(const unsigned char* data, size_t size) {
  // sodium_bin2hex also writes a closing null, hence the extra byte, which pop_back removes again:
  // 6 bytes need 13 and leave 12 characters.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.pop_back();
  return out;
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), bytes);
  return Hex(buffer.data(), bytes);
}

// The store sees only this hash, never the token itself. It has no salt, so the same token gives
// the same hash and can be looked up by it.
std::string TokenHash(const std::string& token) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  return Hex(digest, sizeof digest);
}

// The 12 random hex digits keep ids made at the same moment apart.
std::string NewInDate(std::int64_t now) { return FormatUtc(now) + "-" + RandomHex(6); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding of a query value. Paths arrive decoded (the HTTP server decodes them once),
// so a literal '%' or '+' in an id stays what it is.
std::string Decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both digits must be there and valid, otherwise the '%' is copied as it stands: "a%20b+c"
    // becomes "a b c", while "%4" and "%zz" stay unchanged. The loop's own step passes the '%', so
    // only 2 is added here.
    if (s[i] == '%' && i + 2 < s.size()) {
      int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i] == '+' ? ' ' : s[i];
  }
  return out;
}

// Splits a path after its leading slash and drops empty parts, so "/v1//mail/" gives "v1" and
// "mail". Route compares the number of segments, so doubled or trailing slashes do not change
// which route matches.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      out.push_back(path.substr(start, end - start));
      if (!utf8::CleanId(out.back())) throw ApiError(400, "InvalidParameter", "malformed path segment");
    }
    start = end + 1;
  }
  return out;
}

// The first match wins. A parameter that is absent, has no '=' or has an empty value gives an
// empty string, so callers cannot tell these apart. Splitting comes before decoding, so "%26" in a
// value becomes '&' without ending it.
std::string QueryParam(const std::string& query, const std::string& name) {
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string part = query.substr(start, end - start);
    auto eq = part.find('=');
    if (eq != std::string::npos && part.substr(0, eq) == name) return Decode(part.substr(eq + 1));
    start = end + 1;
  }
  return {};
}

// A value out of range is refused, not clamped. stoll stops at the first character it cannot use,
// so the count it reports must cover the whole text: "20x" uses 2 of 3 characters and fails. Its
// own exceptions are logic_errors and end in the catch below; ApiError is a runtime_error and
// passes through it.
int IntParam(const std::string& query, const std::string& name, int fallback, int low, int high) {
  std::string text = QueryParam(query, name);
  if (text.empty()) return fallback;
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    if (used != text.size() || v < low || v > high) throw ApiError(400, "InvalidParameter", name + " out of range");
    return static_cast<int>(v);
  } catch (const std::logic_error&) {
    throw ApiError(400, "InvalidParameter", name + " is not a number");
  }
}

// Id: ids, names, keys and codes, one line without control characters. Text: free text that
// may break lines. Secret: a password, only ever hashed, taken as sent.
enum class TextKind { Id, Text, Secret };

// maxBytes counts UTF-8 bytes, not characters: 128 bytes hold at most 42 Hangul syllables of three
// bytes each. An empty string is refused like one that is too long, so callers get at least one
// byte.
std::string RequireText(const json& body, const char* key, size_t maxBytes, TextKind kind = TextKind::Id) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string()) throw ApiError(400, "InvalidParameter", std::string(key) + " missing");
  const auto& s = it->get_ref<const std::string&>();
  if (s.empty() || s.size() > maxBytes) throw ApiError(400, "InvalidParameter", std::string(key) + " length");
  bool clean = kind == TextKind::Secret || (kind == TextKind::Id ? utf8::CleanId(s) : utf8::CleanText(s));
  if (!clean) throw ApiError(400, "InvalidParameter", std::string(key) + " holds control characters");
  return s;
}

std::int64_t RequireInt(const json& body, const char* key, std::int64_t low, std::int64_t high) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) {
    throw ApiError(400, "InvalidParameter", std::string(key) + " must be an integer");
  }
  auto v = it->get<std::int64_t>();
  if (v < low || v > high) throw ApiError(400, "InvalidParameter", std::string(key) + " out of range");
  return v;
}

// The fallback stands in only for a missing key and is not checked against the range. A key that
// is present with null is refused by RequireInt.
std::int64_t OptionalInt(const json& body, const char* key, std::int64_t fallback, std::int64_t low,
                         std::int64_t high) {
  return body.contains(key) ? RequireInt(body, key, low, high) : fallback;
}

// Changes only A to Z and keeps every byte at its place, so positions found in the result also
// hold in the original text; Mask depends on this. Bytes of multi-byte UTF-8 characters lie
// outside that range and stay as they are.
std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string ErrorBody(const ApiError& e) {
  json body{{"errorCode", e.code}, {"message", e.what()}};
  std::string text = body.dump();
  // Inserted just before the closing brace. The body already has two members, so the leading comma
  // is valid: extraJson "\"opIndex\":2" turns {...} into {...,"opIndex":2}. It goes in unparsed
  // and must be well-formed members.
  if (!e.extraJson.empty()) text.insert(text.size() - 1, "," + e.extraJson);
  return text;
}

// Callers write objects with double braces, as in {{"id", 1}}; a single pair around a key and a
// value would make a JSON array.
ApiResponse Reply(int status, const json& body) { return ApiResponse{status, body.dump(), {}}; }

// Values are wrapped by type: S holds a string, M a nested object, and N a number written as text,
// so an itemCount of 5 goes out as {"N":"5"}.
json PlainMailItem(const MailRecord& m) {
  return json{{"inDate", {{"S", m.inDate}}},
              {"itemCount", {{"N", std::to_string(m.itemCount)}}},
              {"item", {{"M", {{"ItemType", {{"S", std::to_string(m.itemType)}}}}}}},
              {"title", {{"S", m.title}}},
              {"content", {{"S", m.content}}}};
}

}  // namespace

struct GameService::Impl {
  ServiceConfig config;
  // Declared ahead of chat and purchases, which are built on it. Members are destroyed in reverse
  // order, so the chat hub joins its poll thread while the store still exists.
  std::unique_ptr<Store> store;
  RateLimiter accountLimiter, addressLimiter;
  LoginThrottle loginThrottle;
  EventWindow signUps;
  // Used only in ChatSend while chatMutex is held.
  EventWindow chatBurst{5, 5000};
  PasswordHasher hasher;
  std::unique_ptr<ChatHub> chat;
  std::unique_ptr<PurchaseDesk> purchases;
  // SubmitScore puts its last three digits below the clock: at 5000 ms with the counter at 1234,
  // reachedAt is 5000 * 1000 + 234 = 5000234.
  std::atomic<std::int64_t> reachSequence{0};
  // Guards chatMembers, filterOn, lastLine and chatBurst. It is not recursive, so FilterOn must
  // not be called while it is held.
  mutable std::mutex chatMutex;
  // Filled only by ChatJoin and kept in memory, so after a restart a player has to join again
  // before ChatSend accepts a line.
  std::set<std::int64_t> chatMembers;
  std::set<std::string> filterOn;                                                   // account inDates
  std::unordered_map<std::int64_t, std::pair<std::string, std::int64_t>> lastLine;  // text, time
  std::atomic<std::int64_t> lastTokenSweep{0};
  // Written only in the constructor and just read afterwards, so it needs no lock.
  std::unordered_map<std::string, ScoreCheck> scoreChecks;  // by ranking id

  // The initializers read the members config and store, not the parameters, which have been moved
  // from by then. This works because both are declared first and so are initialized first. The
  // windows are configured in seconds and passed on in milliseconds.
  Impl(ServiceConfig c, std::unique_ptr<Store> s)
      : config(std::move(c)),
        store(std::move(s)),
        accountLimiter(config.accountRate, config.accountRate * 2),
        addressLimiter(config.addressRate, config.addressRate * 2),
        loginThrottle(store->Db().SharedAcrossProcesses() ? store.get() : nullptr,
                      {config.failedLoginsPerAccountAddress, config.failedLoginWindowSeconds * 1000LL},
                      {config.failedLoginsPerAddress, config.failedLoginWindowSeconds * 1000LL},
                      {config.failedLoginsPerAccount, config.failedLoginAccountWindowSeconds * 1000LL}),
        signUps(config.signUpsPerAddress, config.signUpWindowSeconds * 1000LL),
        hasher(config.passwordHashStrength, config.passwordHashThreads, config.passwordHashQueue) {
    // Filled in before PurchaseDesk is given the config below. A clock supplied by the caller must
    // also count milliseconds since the epoch, as the default does.
    if (!config.clock) {
      config.clock = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
      };
    }
    if (!config.rankings.empty()) {
      store->Write([&](SqlSession& ss) {
        for (auto& r : config.rankings) {
          // A bad configured ranking throws and so keeps the service from starting.
          if (!typed_row::ValidTableName(r.table) || !typed_row::ValidColumnName(r.scoreColumn)) {
            throw std::invalid_argument("bad ranking definition " + r.id);
          }
          store->SetRankingDef(ss, RankingDef{r.id, r.table, r.scoreColumn});
          if (r.check) scoreChecks[r.id] = r.check;
        }
      });
    }
    chat = std::make_unique<ChatHub>(*store, store->Db().SharedAcrossProcesses(), config.chatPollMilliseconds);
    purchases = std::make_unique<PurchaseDesk>(*store, config);
  }

  std::int64_t Now() const { return config.clock(); }

  static void Throttled(int seconds, const char* what) {
    ApiError e(429, "TooManyRequests", what);
    e.headers.emplace_back("Retry-After", std::to_string(seconds));
    throw e;
  }

  // Hashing is saturated: the caller may try again shortly.
  [[noreturn]] static void HashingBusy() {
    ApiError e(503, "ServiceUnavailable", "busy, try again shortly");
    e.headers.emplace_back("Retry-After", "1");
    throw e;
  }

  // ---- authentication ----

  AccountRecord Authenticate(const ApiRequest& req) {
    // Issued tokens are 64 hex characters, so the limit of 256 only spares hashing and looking up
    // text that cannot match.
    if (req.bearerToken.empty() || req.bearerToken.size() > 256) {
      throw ApiError(401, "InvalidToken", "missing token");
    }
    std::optional<TokenRecord> token;
    std::optional<AccountRecord> account;
    store->Read([&](SqlSession& s) {
      token = store->Token(s, TokenHash(req.bearerToken));
      if (token) account = store->AccountById(s, token->accountId);
    });
    // The kind is checked so that a refresh token cannot be used to make requests. A token is
    // already expired in the very millisecond of expiresAt.
    if (!token || token->kind != "access" || token->expiresAt <= Now() || !account) {
      throw ApiError(401, "InvalidToken", "unknown or expired token");
    }
    // The stored ban reason doubles as the error code, with "Blocked" when it is empty. The ban
    // comes before the limiter, so refused requests take nothing from the account's allowance.
    if (account->banned) throw ApiError(403, account->banReason.empty() ? "Blocked" : account->banReason, "blocked");
    if (int wait = accountLimiter.Take("a" + std::to_string(account->id), Now())) {
      Throttled(wait, "too many requests for this account");
    }
    return *account;
  }

  // An empty configured token shuts the admin routes instead of matching an empty bearer token.
  // The sizes must be equal before sodium_memcmp, which reads expected.size() bytes from both
  // sides; its running time does not show how many of them matched.
  void RequireAdmin(const ApiRequest& req) const {
    const std::string& expected = config.adminToken;
    if (expected.empty()) throw ApiError(403, "Forbidden", "admin access is not configured");
    if (req.bearerToken.size() != expected.size() ||
        sodium_memcmp(req.bearerToken.data(), expected.data(), expected.size()) != 0) {
      throw ApiError(403, "Forbidden", "bad admin token");
    }
  }

  // Creates an access and a refresh token that share one loginId, by which DeleteLogin later
  // removes both. Only hashes are stored, so the plain tokens exist just in this answer. Runs
  // inside the caller's write; Refresh relies on that to swap the old pair for the new one as a
  // unit.
  json IssueTokens(SqlSession& s, const AccountRecord& account) {
    std::string access = RandomHex(32), refresh = RandomHex(32), loginId = RandomHex(16);
    std::int64_t now = Now();
    store->InsertToken(s, TokenHash(access), {account.id, "access", loginId, now + config.accessTokenSeconds * 1000});
    store->InsertToken(s, TokenHash(refresh),
                       {account.id, "refresh", loginId, now + config.refreshTokenSeconds * 1000});
    // Expired tokens are swept now and then, not on every login.
    if (now - lastTokenSweep.exchange(now) > 600000) store->DeleteExpiredTokens(s, now);
    return json{{"accessToken", access},
                {"refreshToken", refresh},
                {"expiresIn", config.accessTokenSeconds},
                {"inDate", account.inDate}};
  }

  static ApiError Blocked(const AccountRecord& a) {
    return ApiError(403, a.banReason.empty() ? "Blocked" : a.banReason, "blocked account");
  }

  // ---- accounts ----

  ApiResponse SignUp(const ApiRequest& req, const json& body) {
    std::string id = RequireText(body, "customId", 128),
                password = RequireText(body, "password", 256, TextKind::Secret);
    std::string addressKey = "ip" + req.remoteAddress;
    if (int wait = signUps.Blocked(addressKey, Now())) Throttled(wait, "too many sign-ups from this address");
    std::optional<AccountRecord> existing;
    // This early look spares the cost of a hash when the id is taken, and lets a banned account
    // hear of its ban.
    store->Read([&](SqlSession& s) { existing = store->AccountByCustomId(s, id); });
    if (existing) {
      if (existing->banned) throw Blocked(*existing);
      // Goes out with status 200, so a client has to look at errorCode in the body to notice the
      // refusal.
      throw ApiError(200, "DuplicatedParameterException", "already registered");
    }
    // Counted before the hash, so an attempt that then finds the hasher busy still uses up
    // allowance; one for an id already found taken does not.
    signUps.Add(addressKey, Now());
    auto hashed = hasher.Hash(password);
    if (!hashed) HashingBusy();
    std::string hash = *hashed, inDate = NewInDate(Now());
    bool created = false;
    store->Write([&](SqlSession& s) { created = store->CreateAccount(s, id, hash, inDate, Now()); });
    // Another sign-up can take the same id while this one is hashing, so the result of the insert
    // decides, not the look above.
    if (!created) throw ApiError(200, "DuplicatedParameterException", "already registered");
    return Reply(201, {{"inDate", inDate}});
  }

  ApiResponse Login(const ApiRequest& req, const json& body) {
    std::string id = RequireText(body, "customId", 128),
                password = RequireText(body, "password", 256, TextKind::Secret);
    std::int64_t now = Now();
    // Checked before the account is read and the password hashed, so a blocked caller costs
    // neither.
    if (int wait = loginThrottle.Blocked(id, req.remoteAddress, now)) Throttled(wait, "too many failed logins");
    std::optional<AccountRecord> account;
    store->Read([&](SqlSession& s) { account = store->AccountByCustomId(s, id); });
    bool ok = false;
    if (account) {
      auto match = hasher.Verify(account->passwordHash, password);
      // A busy hasher says nothing about the password, so it is answered with 503 and not counted
      // as a failed login.
      if (!match) HashingBusy();
      ok = *match;
    }
    if (!ok) {
      loginThrottle.Failed(id, req.remoteAddress, now);
      // One answer for both, so the login does not tell which ids exist.
      throw ApiError(401, "BadUnauthorizedException", "wrong id or password");
    }
    // Told only after the password matched, so a stranger does not learn that an account is banned
    // or why.
    if (account->banned) throw Blocked(*account);
    loginThrottle.Succeeded(id, req.remoteAddress);
    json tokens;
    store->Write([&](SqlSession& s) { tokens = IssueTokens(s, *account); });
    return Reply(200, tokens);
  }

  ApiResponse Refresh(const json& body) {
    std::string refresh = RequireText(body, "refreshToken", 256);
    json tokens;
    // Check, removal and replacement share one write. DeleteLogin drops the old access token
    // together with the refresh token, so each refresh token works once; if anything here throws
    // ApiError, the old pair stays valid.
    store->Write([&](SqlSession& s) {
      auto token = store->Token(s, TokenHash(refresh));
      if (!token || token->kind != "refresh" || token->expiresAt <= Now()) {
        throw ApiError(401, "InvalidToken", "unknown or expired refresh token");
      }
      auto account = store->AccountById(s, token->accountId);
      if (!account) throw ApiError(401, "InvalidToken", "account gone");
      if (account->banned) throw Blocked(*account);
      store->DeleteLogin(s, token->loginId);
      tokens = IssueTokens(s, *account);
    });
    return Reply(200, tokens);
  }

  ApiResponse Logout(const ApiRequest& req) {
    Authenticate(req);
    store->Write([&](SqlSession& s) {
      // Deletes by loginId, so the refresh token of this login ends too, while the player's logins
      // elsewhere go on.
      if (auto token = store->Token(s, TokenHash(req.bearerToken))) store->DeleteLogin(s, token->loginId);
    });
    return Reply(200, json::object());
  }

  // Takes 1 to 12 characters out of digits, ASCII letters and Hangul syllables (U+AC00 to U+D7A3).
  // Decoding first makes the limit count characters: 12 syllables pass although they take 36
  // bytes.
  bool ValidNickname(const std::string& name) const {
    std::vector<char32_t> cps;
    if (!utf8::Decode(name, &cps) || cps.empty() || cps.size() > 12) return false;
    for (char32_t c : cps) {
      bool ok =
          (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xAC00 && c <= 0xD7A3);
      if (!ok) return false;
    }
    return !HasBadWord(name);
  }

  bool HasBadWord(const std::string& text) const {
    std::string lower = LowerAscii(text);
    for (auto& word : config.badWords) {
      // An empty word is found in any text, so without the first test one blank entry in the list
      // would refuse all nicknames.
      if (!word.empty() && lower.find(LowerAscii(word)) != std::string::npos) return true;
    }
    return false;
  }

  // Searches the lowered copy and writes the stars to another one, so a word stays findable where
  // an earlier one was masked: with "abc" and "cde" listed, "ABCDE" becomes "*****". One star
  // replaces one byte, so the length in bytes stays the same and a Hangul syllable turns into
  // three stars.
  std::string Mask(const std::string& text) const {
    std::string lower = LowerAscii(text), out = text;
    for (auto& word : config.badWords) {
      if (word.empty()) continue;
      std::string w = LowerAscii(word);
      for (size_t p = lower.find(w); p != std::string::npos; p = lower.find(w, p + w.size())) {
        for (size_t k = 0; k < w.size(); ++k) out[p + k] = '*';
      }
    }
    return out;
  }

  ApiResponse SetNickname(const AccountRecord& me, const json& body) {
    auto it = body.find("nickname");
    if (it == body.end() || !it->is_string() || !ValidNickname(it->get<std::string>())) {
      throw ApiError(400, "InvalidNickname", "nickname not allowed");
    }
    std::string name = it->get<std::string>();
    store->Write([&](SqlSession& s) {
      // Whether the name is free is decided by the store inside the write, not by a separate look
      // beforehand.
      if (!store->SetNickname(s, me.id, name)) throw ApiError(409, "DuplicatedParameterException", "nickname taken");
    });
    return Reply(200, json::object());
  }

  // ---- player rows ----

  static json ColumnsOf(const json& body) {
    auto it = body.find("columns");
    // Missing columns count as an empty object, which lets Insert create a row without any;
    // updates go through ChangedColumnsOf, which refuses that.
    if (it == body.end()) return json::object();
    if (!it->is_object()) throw ApiError(400, "InvalidParameter", "columns must be an object");
    return *it;
  }

  // An update that changes nothing is a caller's mistake, not a success.
  static json ChangedColumnsOf(const json& body) {
    json columns = ColumnsOf(body);
    if (columns.empty()) throw ApiError(400, "InvalidParameter", "columns missing or empty");
    return columns;
  }

  // Adds or replaces the named columns and leaves the others alone. The limit applies to the
  // merged row, so replacing a column in a full row still works. On a throw data may be half
  // changed; callers let the exception pass and never store it.
  static void MergeColumns(json& data, const json& columns) {
    for (auto& [name, value] : columns.items()) {
      if (!typed_row::ValidColumnName(name)) throw ApiError(400, "InvalidColumnName", "bad column name: " + name);
      data[name] = typed_row::FromPlain(value);
    }
    if (data.size() > kMaxColumns) throw ApiError(400, "TooManyColumns", "too many columns in a row");
  }

  static std::string CheckedDump(const json& data) {
    // Measures the typed form that gets stored, which is longer than the plain values the client
    // sent.
    std::string text = data.dump();
    if (text.size() > kMaxRowBytes) throw ApiError(413, "RowTooLarge", "row too large");
    return text;
  }

  static void CheckTable(const std::string& table) {
    if (!typed_row::ValidTableName(table)) throw ApiError(400, "InvalidTableName", "bad table name");
  }

  static json RowOut(const RowRecord& row) {
    json out = json::parse(row.data);
    // Set after parsing, so it replaces a stored column of the same name.
    out["inDate"] = {{"S", row.inDate}};
    return out;
  }

  // Reads the row, merges the columns and stores the result, all in the caller's write;
  // RowForUpdate must stay in the same session as UpdateRow, so that the merge builds on the row
  // being replaced. Size and column limits are checked on the whole merged row, so even a small
  // change can be refused.
  void UpdateOwnRow(SqlSession& s, const AccountRecord& me, const std::string& table, const std::string& inDate,
                    const json& columns) {
    CheckTable(table);
    auto row = store->RowForUpdate(s, inDate);
    // Another player's row answers exactly like a missing one.
    if (!row || row->accountId != me.id || row->table != table) throw ApiError(404, "NotFound", "no such row");
    json data = json::parse(row->data);
    MergeColumns(data, columns);
    store->UpdateRow(s, inDate, CheckedDump(data), Now());
  }

  ApiResponse ReadOwn(const AccountRecord& me, const std::string& table) {
    CheckTable(table);
    json rows = json::array();
    store->Read([&](SqlSession& s) {
      for (auto& r : store->Rows(s, me.id, table)) rows.push_back(RowOut(r));
    });
    return Reply(200, {{"rows", rows}});
  }

  ApiResponse Insert(const AccountRecord& me, const std::string& table, const json& body) {
    CheckTable(table);
    json data = json::object();
    MergeColumns(data, ColumnsOf(body));
    RowRecord row{NewInDate(Now()), me.id, table, CheckedDump(data)};
    store->Write([&](SqlSession& s) {
      // Counted in the same write as the insert. With 63 rows the new one becomes the 64th and is
      // accepted; with 64 it is refused.
      if (store->RowCount(s, me.id) >= kMaxRowsPerPlayer) throw ApiError(400, "TooManyRows", "row limit reached");
      store->InsertRow(s, row, Now());
    });
    return Reply(201, {{"inDate", row.inDate}});
  }

  ApiResponse Transaction(const AccountRecord& me, const json& body) {
    auto ops = body.find("ops");
    if (ops == body.end() || !ops->is_array() || ops->empty()) throw ApiError(400, "InvalidParameter", "ops missing");
    if (ops->size() > kMaxOps) throw ApiError(400, "TooManyOperations", "too many operations");
    store->Write([&](SqlSession& s) {
      for (size_t i = 0; i < ops->size(); ++i) {
        try {
          const json& op = (*ops)[i];
          if (!op.is_object()) throw ApiError(400, "InvalidParameter", "op must be an object");
          // The table and row come from each op, but the owner is always the authenticated player.
          UpdateOwnRow(s, me, RequireText(op, "table", 64), RequireText(op, "inDate", 128), ChangedColumnsOf(op));
        } catch (ApiError& e) {
          // Caught by reference and rethrown with a bare throw, so the index travels in the
          // original exception. If the third op fails, the body carries "opIndex":2, and the first
          // two ops are undone along with it.
          e.extraJson = "\"opIndex\":" + std::to_string(i);
          throw;
        }
      }
    });
    return Reply(200, json::object());
  }

  // ---- rankings ----

  RankingDef Ranking(const std::string& id) {
    // A malformed id gets the same answer as an unknown one, without a read.
    if (id.empty() || id.size() > 64) throw ApiError(404, "NotFound", "no such ranking");
    std::optional<RankingDef> def;
    store->Read([&](SqlSession& s) { def = store->RankingDefinition(s, id); });
    if (!def) throw ApiError(404, "NotFound", "no such ranking");
    return *def;
  }

  // Stores a score in two places within one write: the player's own row takes all sent columns,
  // score included, and the ranking gets an entry that points to this row. If the check, the row
  // update or the entry is refused, neither is kept.
  ApiResponse SubmitScore(const AccountRecord& me, const std::string& rankingId, const json& body) {
    RankingDef def = Ranking(rankingId);
    std::string inDate = RequireText(body, "inDate", 128);
    json columns = ColumnsOf(body);
    auto score = columns.find(def.scoreColumn);
    if (score == columns.end() || !score->is_number()) {
      throw ApiError(400, "InvalidParameter", "score column " + def.scoreColumn + " missing");
    }
    json typed = json::object();
    MergeColumns(typed, columns);
    // The score travels in entry.score, and EntryOut adds it back under "score", so the entry's
    // columns leave it out.
    typed.erase(def.scoreColumn);
    // The ranking orders doubles: an integer score it cannot hold exactly would rank apart from
    // the value its row keeps.
    double value = score->get<double>();
    // Converts the integer to double and back and compares: 9007199254740993 comes back as
    // 9007199254740992 and is refused. The bounds of 9.2e18 come first because casting a double
    // outside the 64-bit range is undefined.
    bool exact = score->is_number_float() || (score->is_number_integer() && value < 9.2e18 && value > -9.2e18 &&
                                              static_cast<std::int64_t>(value) == score->get<std::int64_t>());
    if (!exact) throw ApiError(400, "InvalidValue", "score " + def.scoreColumn + " is not exactly representable");
    RankEntry entry;
    entry.accountId = me.id;
    entry.rowInDate = inDate;
    entry.score = value;
    // A per-process sequence under the clock keeps two scores of one millisecond apart.
    entry.reachedAt = Now() * 1000 + (reachSequence.fetch_add(1) % 1000);
    entry.columns = CheckedDump(typed);
    auto check = scoreChecks.find(def.id);
    store->Write([&](SqlSession& s) {
      // Checked inside the write, so the rows it reads are the ones the score lands beside.
      if (check != scoreChecks.end()) RequirePlausible(s, me, check->second, value);
      // Also proves that the row exists, belongs to the player and sits in the ranking's table, so
      // it runs before the entry that refers to it is stored.
      UpdateOwnRow(s, me, def.table, inDate, columns);
      store->SubmitScore(s, def.id, entry);
    });
    return Reply(200, json::object());
  }

  // Judges the score against all the player's rows as they were before this submission, since it
  // runs ahead of UpdateOwnRow. The reason returned by the check goes to the client as the
  // message, so it must not hold internals.
  void RequirePlausible(SqlSession& s, const AccountRecord& me, const ScoreCheck& check, double score) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto& r : store->AllRows(s, me.id)) rows.emplace_back(std::move(r.table), std::move(r.data));
    if (auto why = check(PlayerRows(rows), score)) throw ApiError(400, "ScoreRefused", *why);
  }

  static json EntryOut(const RankEntry& e) {
    json out = json::parse(e.columns);
    // Rank, score and inDate are set last and win over submitted columns of the same names.
    out["rank"] = {{"N", std::to_string(e.rank)}};
    out["score"] = {{"N", typed_row::NumberText(e.score)}};
    out["inDate"] = {{"S", e.rowInDate}};
    return out;
  }

  // Route passes a maxLimit of 100 for players and Admin one of 1000; a larger limit is refused,
  // and 10 applies when none is given. The total counts the whole ranking, not the returned rows.
  ApiResponse RankingList(const std::string& rankingId, const std::string& query, int maxLimit) {
    RankingDef def = Ranking(rankingId);
    int limit = IntParam(query, "limit", 10, 1, maxLimit);
    json rows = json::array();
    std::int64_t total = 0;
    store->Read([&](SqlSession& s) {
      for (auto& e : store->TopEntries(s, def.id, limit)) rows.push_back(EntryOut(e));
      total = store->EntryCount(s, def.id);
    });
    return Reply(200, {{"rows", rows}, {"totalCount", total}});
  }

  ApiResponse OwnRank(const AccountRecord& me, const std::string& rankingId) {
    RankingDef def = Ranking(rankingId);
    json rows = json::array();
    store->Read([&](SqlSession& s) {
      if (auto e = store->OwnEntry(s, def.id, me.id)) rows.push_back(EntryOut(*e));
    });
    return Reply(200, {{"rows", rows}});
  }

  // ---- mail and coupons ----

  ApiResponse MailList(const AccountRecord& me) {
    json list = json::array();
    store->Read([&](SqlSession& s) {
      // Lists at most 100 mails, which go out under "fromAdmin".
      for (auto& m : store->MailFor(s, me.id, Now(), 100)) list.push_back(PlainMailItem(m));
    });
    return Reply(200, {{"fromAdmin", list}});
  }

  // Marks a mail as received and reports what it holds; it changes no player row itself. The mark
  // is what makes a second call fail with 409, so it has to be set in the same write that checked
  // the mail.
  ApiResponse ReceiveMail(const AccountRecord& me, const std::string& inDate) {
    MailRecord mail;
    store->Write([&](SqlSession& s) {
      auto m = store->MailByInDate(s, inDate);
      std::int64_t now = Now();
      // A mail without a targetAccount is open to everyone, and an expiresAt of 0 means it does
      // not expire. Mail addressed to another player is answered like a missing one.
      if (!m || (m->targetAccount && *m->targetAccount != me.id) || (m->expiresAt != 0 && m->expiresAt <= now)) {
        throw ApiError(404, "NotFound", "no such mail");
      }
      if (!store->MarkMailReceived(s, m->id, me.id, now)) throw ApiError(409, "AlreadyReceived", "already received");
      mail = *m;
    });
    return Reply(200, {{"itemType", mail.itemType}, {"itemCount", mail.itemCount}});
  }

  static bool ValidCode(const std::string& code) {
    if (code.empty() || code.size() > 64) return false;
    for (char c : code) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      if (!ok) return false;
    }
    return true;
  }

  // Malformed, unknown and already used codes all get 404. ClaimCoupon decides inside the write,
  // and a refusal there leaves no claim behind. Like ReceiveMail, it only reports the items.
  ApiResponse RedeemCoupon(const AccountRecord& me, const json& body) {
    auto it = body.find("code");
    if (it == body.end() || !it->is_string() || !ValidCode(it->get<std::string>())) {
      throw ApiError(404, "NotFound", "unknown coupon");
    }
    std::string code = it->get<std::string>();
    CouponRecord coupon;
    store->Write([&](SqlSession& s) {
      auto c = store->Coupon(s, code);
      if (!c || !store->ClaimCoupon(s, code, me.id, Now())) throw ApiError(404, "NotFound", "used or unknown coupon");
      coupon = *c;
    });
    return Reply(200, {{"items", {{"ItemType", coupon.itemType}}}, {"itemsCount", coupon.itemCount}});
  }

  // ---- chat ----

  ApiResponse ChatChannels(const std::string& query) {
    std::string group = QueryParam(query, "group");
    json rows = json::array();
    // There is one channel, offered when no group is asked for or the group is "Normal"; other
    // groups get an empty list, not an error.
    if (group.empty() || group == "Normal") {
      rows.push_back({{"serverAddress", config.chatAddress}, {"serverPort", config.chatPort}, {"inDate", kChannelId}});
    }
    return Reply(200, {{"rows", rows}});
  }

  json MessageOut(const ChatRecord& r, bool filtered) const {
    return json{{"id", r.id},
                {"inDate", r.senderInDate},
                {"nickname", r.nickname},
                {"text", filtered ? r.filteredText : r.text},
                {"time", FormatUtc(r.createdAt)}};
  }

  bool FilterOn(const std::string& inDate) const {
    std::lock_guard lock(chatMutex);
    return filterOn.count(inDate) != 0;
  }

  ApiResponse ChatJoin(const AccountRecord& me, const json& body) {
    auto it = body.find("channel");
    // A missing channel means the public one.
    if (it != body.end() && (!it->is_string() || *it != kChannelId)) throw ApiError(404, "NotFound", "no such channel");
    {
      std::lock_guard lock(chatMutex);
      chatMembers.insert(me.id);
    }
    json history = json::array();
    // Called after the block above has released chatMutex, because FilterOn locks it again.
    bool filtered = FilterOn(me.inDate);
    store->Read([&](SqlSession& s) {
      for (auto& r : store->ChatLatest(s, config.chatHistory)) history.push_back(MessageOut(r, filtered));
    });
    return Reply(200, {{"history", history}});
  }

  ApiResponse ChatSend(const AccountRecord& me, const json& body) {
    auto it = body.find("text");
    if (it == body.end() || !it->is_string()) throw ApiError(400, "InvalidMessage", "text missing");
    std::string text = it->get<std::string>();
    std::vector<char32_t> cps;
    if (!utf8::Decode(text, &cps) || cps.empty()) throw ApiError(400, "InvalidMessage", "empty or broken text");
    // Counts code points, so a Hangul syllable weighs as much as a letter.
    if (cps.size() > static_cast<size_t>(config.chatMaxLength)) throw ApiError(413, "MessageTooLong", "too long");
    for (char32_t c : cps) {
      if (c < 0x20 && c != '\t') throw ApiError(400, "InvalidMessage", "control characters");
    }
    // The account was read for this very request, so a chat ban works from the next line on,
    // without a new login.
    if (me.chatBanned) throw ApiError(403, "ChatBanned", "chat is blocked for this account");
    std::int64_t now = Now();
    std::string key = std::to_string(me.id);
    {
      // Checking and recording happen under one lock, so two requests sent at once by the same
      // player cannot both slip past the repeat or burst check. The lock ends before the database
      // write.
      std::lock_guard lock(chatMutex);
      if (!chatMembers.count(me.id)) throw ApiError(403, "NotJoined", "join the channel first");
      auto last = lastLine.find(me.id);
      // The same text is refused for 5000 ms: after 4999 it counts as a repeat, after 5000 it
      // passes. A refused line is not recorded, so trying again does not extend the wait.
      bool repeat = last != lastLine.end() && last->second.first == text && now - last->second.second < 5000;
      if (repeat || chatBurst.Blocked(key, now)) {
        ApiError e(429, "12", "too many messages");
        e.extraJson = "\"category\":12,\"detail\":12";
        e.headers.emplace_back("Retry-After", "5");
        throw e;
      }
      chatBurst.Add(key, now);
      lastLine[me.id] = {text, now};
    }
    // The masked text is stored beside the original, so a later change to the word list does not
    // touch old lines, and each reader gets the version that fits their filter.
    ChatRecord line{0, me.inDate, me.nickname.value_or(""), text, Mask(text), now};
    store->Write([&](SqlSession& s) {
      line.id = store->InsertChat(s, line, kChatKeep);
      // Must stay inside the write: once it commits, the poll can see the line and would publish
      // it a second time.
      chat->MarkLocal(line.id);
    });
    // Runs only after the write succeeded, so subscribers never see a line that was not stored.
    // chatMutex is free by now, so a callback may ask ChatFilterEnabled, which takes it.
    chat->Deliver(ChatMessage{line.id, line.senderInDate, line.nickname, line.text, line.filteredText, FormatUtc(now)});
    return Reply(200, {{"id", line.id}});
  }

  // Needs no join. Without "after" it returns the latest lines, otherwise those ChatAfter finds
  // for that id; both are capped at chatHistory.
  ApiResponse ChatRead(const AccountRecord& me, const std::string& query) {
    std::string after = QueryParam(query, "after");
    bool filtered = FilterOn(me.inDate);
    json messages = json::array();
    store->Read([&](SqlSession& s) {
      auto lines = after.empty() ? store->ChatLatest(s, config.chatHistory)
                                 : store->ChatAfter(s, IntParam(query, "after", 0, 0, INT32_MAX), config.chatHistory);
      for (auto& r : lines) messages.push_back(MessageOut(r, filtered));
    });
    return Reply(200, {{"messages", messages}});
  }

  // ---- admin ----

  AccountRecord Player(const std::string& key) {
    std::optional<AccountRecord> a;
    store->Read([&](SqlSession& s) {
      // The prefix picks the lookup: "nick:Bob" searches the nickname "Bob", "id:" the login id,
      // and anything else is taken as an inDate. rfind from position 0 matches only at the start.
      if (key.rfind("nick:", 0) == 0) {
        a = store->AccountByNickname(s, key.substr(5));
      } else if (key.rfind("id:", 0) == 0) {
        a = store->AccountByCustomId(s, key.substr(3));
      } else {
        a = store->AccountByInDate(s, key);
      }
    });
    if (!a) throw ApiError(404, "NotFound", "no such player");
    return *a;
  }

  ApiResponse AdminMail(const json& body) {
    MailRecord m;
    std::int64_t now = Now();
    // Without "to" the target stays empty, and ReceiveMail then accepts the mail from any player.
    // An unknown player ends here with 404, before anything is stored.
    if (body.contains("to")) m.targetAccount = Player(RequireText(body, "to", 200)).id;
    m.itemType = RequireInt(body, "itemType", 0, 1000000);
    m.itemCount = RequireInt(body, "itemCount", 0, 1000000000000LL);
    m.title = RequireText(body, "title", 200);
    m.content = body.contains("content") ? RequireText(body, "content", 4000, TextKind::Text) : "";
    m.createdAt = now;
    std::int64_t ttl = OptionalInt(body, "expiresInSeconds", 0, 0, 10LL * 365 * 86400);
    // Zero or no lifetime is stored as 0, which ReceiveMail reads as no expiry. A value of 3600
    // becomes now + 3600000 ms.
    m.expiresAt = ttl ? now + ttl * 1000 : 0;
    m.inDate = NewInDate(now);
    store->Write([&](SqlSession& s) { store->InsertMail(s, m); });
    return Reply(201, {{"inDate", m.inDate}});
  }

  ApiResponse AdminCoupon(const json& body) {
    CouponRecord c;
    // A generated code is 16 hex characters. The check below applies to both kinds and is stricter
    // than RequireText, which would let through spaces and other symbols that RedeemCoupon
    // refuses.
    c.code = body.contains("code") ? RequireText(body, "code", 64) : RandomHex(8);
    if (!ValidCode(c.code)) throw ApiError(400, "InvalidParameter", "code must be [A-Za-z0-9_-]{1,64}");
    c.itemType = RequireInt(body, "itemType", 0, 1000000);
    c.itemCount = RequireInt(body, "itemCount", 0, 1000000000000LL);
    c.useLimit = OptionalInt(body, "useLimit", 0, 0, 1000000000);
    std::int64_t ttl = OptionalInt(body, "expiresInSeconds", 0, 0, 10LL * 365 * 86400);
    c.expiresAt = ttl ? Now() + ttl * 1000 : 0;
    bool created = false;
    store->Write([&](SqlSession& s) { created = store->InsertCoupon(s, c); });
    if (!created) throw ApiError(409, "DuplicatedParameterException", "coupon exists");
    return Reply(201, {{"code", c.code}});
  }

  ApiResponse AdminPlayerRows(const std::string& key) {
    AccountRecord a = Player(key);
    json tables = json::object();
    store->Read([&](SqlSession& s) {
      // Indexing a new table name creates a null that push_back turns into an array, so rows are
      // grouped by table and tables without rows do not appear.
      for (auto& r : store->AllRows(s, a.id)) tables[r.table].push_back(RowOut(r));
    });
    json account{
        {"inDate", a.inDate}, {"customId", a.customId},   {"nickname", a.nickname ? json(*a.nickname) : json()},
        {"banned", a.banned}, {"banReason", a.banReason}, {"chatBanned", a.chatBanned}};
    return Reply(200, {{"account", account}, {"tables", tables}});
  }

  ApiResponse Admin(const ApiRequest& req, const std::vector<std::string>& seg, const json& body) {
    // Comes before any matching, so without the token even an unknown admin path answers 403.
    RequireAdmin(req);
    const std::string& m = req.method;
    if (seg.size() == 3 && seg[2] == "mail" && m == "POST") return AdminMail(body);
    if (seg.size() == 3 && seg[2] == "coupons" && m == "POST") return AdminCoupon(body);
    if (seg.size() == 3 && seg[2] == "version" && m == "PUT") {
      std::string version = RequireText(body, "version", 32);
      store->Write([&](SqlSession& s) { store->SetSetting(s, "client_version", version); });
      return Reply(200, json::object());
    }
    if (seg.size() == 4 && seg[2] == "rankings") {
      if (m == "GET") return RankingList(seg[3], req.query, 1000);
      if (m == "PUT") {
        // Sets only the definition. Score checks come from the configuration by ranking id, so a
        // ranking added here has none, and a configured one keeps its check. The constructor sets
        // the configured definitions again at each start.
        RankingDef def{seg[3], RequireText(body, "table", 64), RequireText(body, "scoreColumn", 64)};
        if (def.id.size() > 64 || !typed_row::ValidTableName(def.table) ||
            !typed_row::ValidColumnName(def.scoreColumn)) {
          throw ApiError(400, "InvalidParameter", "bad ranking definition");
        }
        store->Write([&](SqlSession& s) { store->SetRankingDef(s, def); });
        return Reply(200, json::object());
      }
    }
    if (seg.size() >= 4 && seg[2] == "players") {
      AccountRecord a = Player(seg[3]);
      if (seg.size() == 5 && seg[4] == "rows" && m == "GET") return AdminPlayerRows(seg[3]);
      if (seg.size() == 5 && seg[4] == "ban" && (m == "POST" || m == "DELETE")) {
        bool ban = m == "POST";
        // Later sent as the errorCode to the banned player, see Blocked.
        std::string reason = ban && body.contains("reason") ? RequireText(body, "reason", 200) : "";
        store->Write([&](SqlSession& s) {
          store->SetBan(s, a.id, ban, reason);
          // In the same write as the ban, so SessionsValid stops reporting the player's open
          // sessions as live. Lifting the ban does not bring the tokens back; the player has to
          // log in again.
          if (ban) store->DeleteTokensOf(s, a.id);
        });
        return Reply(200, json::object());
      }
      if (seg.size() == 5 && seg[4] == "chat-ban" && (m == "POST" || m == "DELETE")) {
        store->Write([&](SqlSession& s) { store->SetChatBan(s, a.id, m == "POST"); });
        return Reply(200, json::object());
      }
    }
    throw ApiError(404, "NotFound", "no such route");
  }

  // ---- routing ----

  ApiResponse Route(const ApiRequest& req, const json& body) {
    auto seg = Segments(req.path);
    const std::string& m = req.method;
    // Handlers below index seg[0] and seg[1] freely because of this test, but each longer path has
    // to check the size itself before reading further.
    if (seg.size() < 2 || seg[0] != "v1") throw ApiError(404, "NotFound", "no such route");
    const std::string& area = seg[1];
    if (area == "admin") return Admin(req, seg, body);
    if (area == "version" && seg.size() == 2 && m == "GET") {
      std::optional<std::string> v;
      store->Read([&](SqlSession& s) { v = store->Setting(s, "client_version"); });
      return Reply(200, {{"version", v.value_or("0")}});
    }
    if (area == "time" && seg.size() == 2 && m == "GET") return Reply(200, {{"utcTime", FormatUtc(Now())}});
    // These need no bearer token, except logout, which authenticates on its own.
    if (area == "accounts" && seg.size() == 3 && m == "POST") {
      if (seg[2] == "signup") return SignUp(req, body);
      if (seg[2] == "login") return Login(req, body);
      if (seg[2] == "refresh") return Refresh(body);
      if (seg[2] == "logout") return Logout(req);
    }

    // From here on a valid player is required, so a route added above this line is open to anyone.
    // Unknown paths also pass through here and answer 401 without a token, 404 with one.
    AccountRecord me = Authenticate(req);
    if (area == "account") {
      if (seg.size() == 2 && m == "GET") {
        json row{
            {"inDate", me.inDate}, {"nickname", me.nickname ? json(*me.nickname) : json()}, {"customId", me.customId}};
        return Reply(200, {{"row", row}});
      }
      if (seg.size() == 3 && seg[2] == "nickname" && m == "PUT") return SetNickname(me, body);
    }
    if (area == "push-token" && seg.size() == 2 && m == "PUT") {
      std::string token = RequireText(body, "token", 512);
      std::string platform = body.contains("platform") ? RequireText(body, "platform", 32) : "android";
      store->Write([&](SqlSession& s) { store->SetPushToken(s, me.id, token, platform, Now()); });
      return Reply(200, json::object());
    }
    if (area == "tables" && seg.size() >= 3) {
      if (seg.size() == 4 && seg[3] == "mine" && m == "GET") return ReadOwn(me, seg[2]);
      if (seg.size() == 3 && m == "POST") return Insert(me, seg[2], body);
      if (seg.size() == 5 && seg[3] == "rows" && m == "PUT") {
        // The table and the row's inDate come from the path; UpdateOwnRow checks that they belong
        // together and to this player.
        store->Write([&](SqlSession& s) { UpdateOwnRow(s, me, seg[2], seg[4], ChangedColumnsOf(body)); });
        return Reply(200, json::object());
      }
    }
    if (area == "transactions" && seg.size() == 2 && m == "POST") return Transaction(me, body);
    if (area == "rankings" && seg.size() >= 3) {
      if (seg.size() == 3 && m == "GET") return RankingList(seg[2], req.query, 100);
      if (seg.size() == 4 && seg[3] == "mine" && m == "GET") return OwnRank(me, seg[2]);
      if (seg.size() == 4 && seg[3] == "score" && m == "PUT") return SubmitScore(me, seg[2], body);
    }
    if (area == "mail") {
      if (seg.size() == 2 && m == "GET") return MailList(me);
      if (seg.size() == 4 && seg[3] == "receive" && m == "POST") return ReceiveMail(me, seg[2]);
    }
    if (area == "coupons" && seg.size() == 3 && seg[2] == "redeem" && m == "POST") return RedeemCoupon(me, body);
    if (area == "purchases") {
      if (seg.size() == 2 && m == "POST") return Reply(200, purchases->Deliver(me, body, Now()));
      if (seg.size() == 3 && seg[2] == "mine" && m == "GET") return Reply(200, purchases->Owned(me));
    }
    if (area == "chat") {
      if (seg.size() == 3 && seg[2] == "channels" && m == "GET") return ChatChannels(req.query);
      if (seg.size() == 3 && seg[2] == "join" && m == "POST") return ChatJoin(me, body);
      if (seg.size() == 3 && seg[2] == "leave" && m == "POST") {
        std::lock_guard lock(chatMutex);
        // Leaves the last line and the filter choice in place, so leaving and joining again does
        // not get around the repeat check.
        chatMembers.erase(me.id);
        return Reply(200, json::object());
      }
      if (seg.size() == 3 && seg[2] == "filter" && m == "POST") {
        auto it = body.find("enabled");
        if (it == body.end() || !it->is_boolean()) throw ApiError(400, "InvalidParameter", "enabled must be a bool");
        std::lock_guard lock(chatMutex);
        if (it->get<bool>()) {
          // Keyed by inDate, unlike the other chat state, because ChatFilterEnabled is asked with
          // one.
          filterOn.insert(me.inDate);
        } else {
          filterOn.erase(me.inDate);
        }
        return Reply(200, json::object());
      }
      if (seg.size() == 3 && seg[2] == "messages" && m == "POST") return ChatSend(me, body);
      if (seg.size() == 3 && seg[2] == "messages" && m == "GET") return ChatRead(me, req.query);
    }
    if (area == "logs" && seg.size() == 2 && m == "POST") {
      std::string type = RequireText(body, "type", 32);
      for (char c : type) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
          throw ApiError(400, "InvalidParameter", "bad log type");
      }
      auto fields = body.find("fields");
      if (fields == body.end() || !fields->is_object()) throw ApiError(400, "InvalidParameter", "fields missing");
      // The limit below applies to this compact form, so whitespace the client sent between
      // members does not count.
      std::string data = fields->dump();
      if (data.size() > 4096) throw ApiError(413, "PayloadTooLarge", "log too large");
      store->Write([&](SqlSession& s) { store->InsertLog(s, me.id, type, data, Now()); });
      return Reply(201, json::object());
    }
    throw ApiError(404, "NotFound", "no such route");
  }
};

GameService::GameService(ServiceConfig config, std::unique_ptr<Store> store) {
  // Must come before Impl, since the service draws random bytes and hashes through libsodium. It
  // returns 1 when already started, so a second service in the process is fine.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  impl_ = std::make_unique<Impl>(std::move(config), std::move(store));
}

GameService::~GameService() = default;

std::unique_ptr<GameService> GameService::Create(ServiceConfig config) {
  // Reads databaseUrl before the config is moved away on the next line.
  auto store = std::make_unique<Store>(OpenDatabase(config.databaseUrl));
  return std::make_unique<GameService>(std::move(config), std::move(store));
}

// Turns every std::exception from the work below into a response. The size and address limits come
// before parsing, so oversized or too frequent requests cost little. The optional delay sleeps on
// the calling thread.
ApiResponse GameService::Handle(const ApiRequest& request) {
  if (impl_->config.delayMilliseconds > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(impl_->config.delayMilliseconds));
  }
  try {
    if (request.body.size() > kMaxBody) throw ApiError(413, "PayloadTooLarge", "request body too large");
    if (int wait = impl_->addressLimiter.Take("ip" + request.remoteAddress, impl_->Now())) {
      Impl::Throttled(wait, "too many requests from this address");
    }
    // An empty body counts as an empty object, so handlers can call find on it without testing for
    // null.
    json body = json::object();
    if (!request.body.empty()) {
      auto parsed = typed_row::ParseBody(request.body);
      if (!parsed) throw ApiError(400, "InvalidJson", "body must be a JSON object");
      body = std::move(*parsed);
    }
    return impl_->Route(request, body);
  } catch (const ApiError& e) {
    return ApiResponse{e.status, ErrorBody(e), e.headers};
  } catch (const json::exception&) {
    // Its clause has to stand before the one for std::exception, which is a base of
    // json::exception and would otherwise answer a client's bad value with 503.
    return ApiResponse{400, ErrorBody(ApiError(400, "InvalidParameter", "malformed value")), {}};
  } catch (const std::exception&) {
    // Database trouble: the detail may hold values, so it stays out of the answer.
    return ApiResponse{503, ErrorBody(ApiError(503, "ServiceUnavailable", "try again later")), {}};
  }
}

// The reference is valid only as long as the service lives.
ChatHub& GameService::Chat() { return *impl_->chat; }

bool GameService::ChatFilterEnabled(const std::string& accountInDate) const { return impl_->FilterOn(accountInDate); }

// Goes through the same Authenticate as a request, so it also draws on the account's rate limit,
// and a banned or throttled player gets nullopt just like an unknown token. Database errors are
// not caught and reach the caller.
std::optional<std::string> GameService::AccountForToken(const std::string& accessToken) {
  ApiRequest request;
  request.bearerToken = accessToken;
  try {
    return impl_->Authenticate(request).inDate;
  } catch (const ApiError&) {
    return std::nullopt;
  }
}

// Checks many tokens with one read and returns one answer for each, in the order given; a token
// listed twice gets the same answer twice. Unlike AccountForToken it takes nothing from the rate
// limits, which suits repeated checks of open sessions.
std::vector<bool> GameService::SessionsValid(const std::vector<std::string>& accessTokens) {
  std::vector<std::string> hashes;
  hashes.reserve(accessTokens.size());
  for (auto& t : accessTokens) hashes.push_back(TokenHash(t));
  std::vector<std::string> live;
  impl_->store->Read([&](SqlSession& s) { live = impl_->store->LiveAccessTokens(s, hashes, impl_->Now()); });
  std::set<std::string> liveSet(live.begin(), live.end());
  std::vector<bool> out;
  out.reserve(hashes.size());
  for (auto& h : hashes) out.push_back(liveSet.count(h) != 0);
  return out;
}

Store& GameService::GetStore() { return *impl_->store; }

}  // namespace mageborn::backend
