/*
 * Creates the tables and runs the SQL for accounts, login tokens, player rows, rankings, mail,
 * coupons, chat, logs, purchases and push tokens, on SQLite and PostgreSQL alike. The constructor
 * applies the schema in one write and then sets up an in-memory index of ranking entries, from
 * which ranks and entry counts are answered. The query methods run on the caller's session, so
 * several of them can share one transaction and commit or fail together. A new best score enters
 * the index through an after-commit hook, and where several servers share the database a follower
 * catches the index up before it is read.
 */
#include "backend/store/Store.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string_view>

#include "backend/store/RankFollower.h"
#include "backend/store/RankIndex.h"

namespace mageborn::backend {
namespace {

// One schema for both databases; the few words that differ are filled in per dialect.
constexpr std::string_view kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts (id {ID}, in_date TEXT NOT NULL UNIQUE, custom_id TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, nickname TEXT UNIQUE, banned BIGINT NOT NULL DEFAULT 0,"
    " ban_reason TEXT NOT NULL DEFAULT '', chat_banned BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL, kind TEXT NOT NULL,"
    " login_id TEXT NOT NULL, expires_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS tokens_login ON tokens (login_id)",
    "CREATE INDEX IF NOT EXISTS tokens_account ON tokens (account_id)",
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS player_rows (in_date TEXT PRIMARY KEY, account_id BIGINT NOT NULL,"
    " table_name TEXT NOT NULL, data {JSON} NOT NULL, created_at BIGINT NOT NULL, updated_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS player_rows_owner ON player_rows (account_id, table_name, created_at)",
    "CREATE TABLE IF NOT EXISTS ranking_defs (id TEXT PRIMARY KEY, table_name TEXT NOT NULL,"
    " score_column TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS ranking_entries (ranking_id TEXT NOT NULL, account_id BIGINT NOT NULL,"
    " row_in_date TEXT NOT NULL, score {REAL} NOT NULL, reached_at BIGINT NOT NULL, columns TEXT NOT NULL,"
    " PRIMARY KEY (ranking_id, account_id))",
    // Earlier ways of counting the entries above a score in the database itself.
    "DROP TABLE IF EXISTS ranking_scores",
    "DROP TABLE IF EXISTS ranking_buckets",
    "CREATE TABLE IF NOT EXISTS mail (id {ID}, in_date TEXT NOT NULL UNIQUE, target_account BIGINT,"
    " item_type BIGINT NOT NULL, item_count BIGINT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL,"
    " created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS mail_target ON mail (target_account, id)",
    "CREATE TABLE IF NOT EXISTS mail_received (mail_id BIGINT NOT NULL, account_id BIGINT NOT NULL,"
    " received_at BIGINT NOT NULL, PRIMARY KEY (mail_id, account_id))",
    "CREATE TABLE IF NOT EXISTS coupons (code TEXT PRIMARY KEY, item_type BIGINT NOT NULL,"
    " item_count BIGINT NOT NULL, use_limit BIGINT NOT NULL, used_count BIGINT NOT NULL,"
    " expires_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS coupon_uses (code TEXT NOT NULL, account_id BIGINT NOT NULL,"
    " used_at BIGINT NOT NULL, PRIMARY KEY (code, account_id))",
    "CREATE TABLE IF NOT EXISTS chat_messages (id {ID}, sender_in_date TEXT NOT NULL, nickname TEXT NOT NULL,"
    " text TEXT NOT NULL, filtered_text TEXT NOT NULL, created_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS game_logs (id {ID}, account_id BIGINT NOT NULL, log_type TEXT NOT NULL,"
    " data TEXT NOT NULL, created_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS game_logs_account ON game_logs (account_id, log_type)",
    "CREATE TABLE IF NOT EXISTS push_tokens (account_id BIGINT PRIMARY KEY, token TEXT NOT NULL,"
    " platform TEXT NOT NULL, updated_at BIGINT NOT NULL)",
    // Failed logins by throttle key, so every server on a shared database counts the same ones.
    "CREATE TABLE IF NOT EXISTS login_failures (throttle_key TEXT NOT NULL, failed_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS login_failures_key ON login_failures (throttle_key, failed_at)",
    // One row per delivered store transaction: the key is what makes a delivery happen once.
    "CREATE TABLE IF NOT EXISTS purchases (transaction_id TEXT PRIMARY KEY, account_id BIGINT NOT NULL,"
    " product_id TEXT NOT NULL, receipt TEXT NOT NULL, written TEXT NOT NULL, delivered_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS purchases_owner ON purchases (account_id, product_id, delivered_at)",
};

// Where one server owns the database, the top of a ranking is a prefix scan of this index; own
// rank and counts come from the rank index.
constexpr std::string_view kRankOrderIndex =
    "CREATE INDEX IF NOT EXISTS ranking_order ON ranking_entries (ranking_id, score DESC, reached_at, account_id)";

// Only where several servers share the database: every new best, stamped with the id of the
// transaction that made it, for the other servers' rank indexes (RankFollower).
constexpr std::string_view kSharedSchema[] = {
    "CREATE TABLE IF NOT EXISTS ranking_changes (xid xid8 NOT NULL DEFAULT pg_current_xact_id(),"
    " ranking_id TEXT NOT NULL, account_id BIGINT NOT NULL, score DOUBLE PRECISION NOT NULL,"
    " reached_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS ranking_changes_xid ON ranking_changes (xid)",
    // The top of a ranking comes from the rank index too, so a new best changes no index of the
    // entries, and with room left in each page the new row version stays in its page.
    "DROP INDEX IF EXISTS ranking_order",
    // Only when not set yet: the lock it takes would wait for a running VACUUM of the table.
    "DO $$ BEGIN IF NOT coalesce((SELECT reloptions FROM pg_class WHERE oid = 'ranking_entries'::regclass)"
    " @> '{fillfactor=80}', false) THEN ALTER TABLE ranking_entries SET (fillfactor = 80); END IF; END $$",
};

// Turns one schema statement into the dialect's own SQL: "id {ID}" becomes "id BIGSERIAL PRIMARY
// KEY" on PostgreSQL and "id INTEGER PRIMARY KEY AUTOINCREMENT" on SQLite. A statement without
// placeholders comes back unchanged.
std::string Fill(std::string_view sql, SqlDialect dialect) {
  std::string out(sql);
  auto replace = [&](std::string_view key, std::string_view value) {
    // The search restarts at the beginning after each replacement, so a value must not contain its
    // own key or the loop would not end.
    for (size_t p; (p = out.find(key)) != std::string::npos;) out.replace(p, key.size(), value);
  };
  bool pg = dialect == SqlDialect::Postgres;
  replace("{ID}", pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
  replace("{REAL}", pg ? "DOUBLE PRECISION" : "REAL");
  // jsonb lets an operator query inside rows with psql; it costs no measurable write speed.
  replace("{JSON}", pg ? "JSONB" : "TEXT");
  return out;
}

// Column values arrive as optional text. NULL reads as 0, which is what makes MAX(id) over an
// empty table come out as 0. Text that is not a number makes std::stoll throw, and that is not a
// DatabaseError.
std::int64_t Int(const SqlValue& v) { return v ? std::stoll(*v) : 0; }
double Real(const SqlValue& v) { return v ? std::stod(*v) : 0.0; }
// NULL and an empty string look the same after this. Where the difference matters the raw value is
// kept instead, as OneAccount does for the nickname.
std::string Text(const SqlValue& v) { return v.value_or(std::string()); }

// OneAccount reads these columns by position, so a change in their order or number has to be made
// in both places. The text ends in WHERE because a condition is appended to it.
constexpr std::string_view kAccountColumns =
    "SELECT id, in_date, custom_id, password_hash, nickname, banned, ban_reason, chat_banned FROM accounts WHERE ";

// The condition is pasted into the SQL, so it must be fixed text from the code; the value to look
// for goes in as a bound parameter. Only the first row is read, which is enough because the
// columns searched by (id, in_date, custom_id, nickname) are each unique.
std::optional<AccountRecord> OneAccount(SqlSession& s, std::string_view where, SqlParam key) {
  auto rows = s.Query(std::string(kAccountColumns) + std::string(where), {std::move(key)});
  if (rows.empty()) return std::nullopt;
  const auto& r = rows[0];
  AccountRecord a;
  a.id = Int(r[0]);
  a.inDate = Text(r[1]);
  a.customId = Text(r[2]);
  a.passwordHash = Text(r[3]);
  // Stays optional: an account has a NULL nickname until SetNickname gives it one.
  a.nickname = r[4];
  a.banned = Int(r[5]) != 0;
  a.banReason = Text(r[6]);
  a.chatBanned = Int(r[7]) != 0;
  return a;
}

RowRecord ToRow(const SqlRow& r) { return RowRecord{Text(r[0]), Int(r[1]), Text(r[2]), Text(r[3])}; }

// Reads the columns in the order of kEntryColumns. The rank is not a stored column, so the caller
// has to fill it in afterwards.
RankEntry ToEntry(const SqlRow& r) {
  RankEntry e;
  e.accountId = Int(r[0]);
  e.rowInDate = Text(r[1]);
  e.score = Real(r[2]);
  e.reachedAt = Int(r[3]);
  e.columns = Text(r[4]);
  return e;
}

MailRecord ToMail(const SqlRow& r) {
  MailRecord m;
  m.id = Int(r[0]);
  m.inDate = Text(r[1]);
  // A NULL target leaves the field unset, which marks mail meant for all accounts; reading it
  // through Int alone would turn it into mail for account 0.
  if (r[2]) m.targetAccount = Int(r[2]);
  m.itemType = Int(r[3]);
  m.itemCount = Int(r[4]);
  m.title = Text(r[5]);
  m.content = Text(r[6]);
  m.createdAt = Int(r[7]);
  m.expiresAt = Int(r[8]);
  return m;
}

ChatRecord ToChat(const SqlRow& r) {
  return ChatRecord{Int(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Int(r[5])};
}

// This prefix and the two after it are read by position in ToEntry, ToMail and ToChat. Each ends
// in a space so a clause can be appended directly.
constexpr std::string_view kEntryColumns =
    "SELECT account_id, row_in_date, score, reached_at, columns FROM ranking_entries ";
constexpr std::string_view kMailColumns =
    "SELECT id, in_date, target_account, item_type, item_count, title, content, created_at, expires_at FROM mail ";
constexpr std::string_view kChatColumns =
    "SELECT id, sender_in_date, nickname, text, filtered_text, created_at FROM chat_messages ";

// ---- rankings ----

// Folds a batch of submits into one per account, as submitting them one after another would
// leave the entry: the highest score, first reached, with the last columns.
std::vector<RankEntry> FoldSubmits(const std::vector<RankEntry>& entries) {
  // The ordered map yields the result in ascending account id, which SubmitScores needs for its
  // lock order. It also leaves one entry per account: PostgreSQL refuses an ON CONFLICT DO UPDATE
  // that would touch the same row twice in one statement.
  std::map<std::int64_t, RankEntry> byAccount;
  for (const RankEntry& e : entries) {
    auto [it, fresh] = byAccount.try_emplace(e.accountId, e);
    if (fresh) continue;
    RankEntry& kept = it->second;
    // Strictly greater, so a tie keeps the earlier time. Submits of 50 at time 1, 70 at time 2 and
    // 70 at time 3 fold into score 70 reached at 2, with the columns of the third.
    if (e.score > kept.score) {
      kept.score = e.score;
      kept.reachedAt = e.reachedAt;
    }
    kept.rowInDate = e.rowInDate;
    kept.columns = e.columns;
  }
  std::vector<RankEntry> out;
  out.reserve(byAccount.size());
  for (auto& [id, e] : byAccount) out.push_back(std::move(e));
  return out;
}

// PostgreSQL array literals, so a whole batch is one statement with five parameters. Text
// elements are quoted with backslash escapes: nothing in them ends the element.
template <typename Each>
std::string ArrayLiteral(const std::vector<RankEntry>& entries, Each each) {
  std::string out = "{";
  for (const RankEntry& e : entries) {
    // Anything beyond the opening brace means an element came before. This holds because each
    // element adds at least one character; even an empty text adds its two quotes. An empty batch
    // gives "{}".
    if (out.size() > 1) out += ',';
    each(out, e);
  }
  return out + "}";
}

// Quotes every text, not just those with special characters, because an unquoted NULL in an array
// literal would be read as a null and an empty element would be a syntax error. For example a"b is
// written as "a\"b".
void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

// 17 significant digits bring a double back exactly. That matters here because kSubmitSql compares
// the stored score with the submitted one for equality. The longest such text has 24 characters,
// so the buffer is large enough.
void AppendNumber(std::string& out, double d) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", d);
  out += buffer;
}

// Inserts or raises every entry of the batch and records each best that changed, in one
// statement. Returns the bests that changed.
constexpr std::string_view kSubmitSql =
    "WITH input AS (SELECT * FROM unnest(?::bigint[], ?::text[], ?::float8[], ?::bigint[], ?::text[])"
    " AS t(account_id, row_in_date, score, reached_at, columns)),"
    " up AS (INSERT INTO ranking_entries (ranking_id, account_id, row_in_date, score, reached_at, columns)"
    " SELECT ?, account_id, row_in_date, score, reached_at, columns FROM input"
    " ON CONFLICT (ranking_id, account_id) DO UPDATE SET row_in_date = excluded.row_in_date,"
    " columns = excluded.columns, score = GREATEST(ranking_entries.score, excluded.score),"
    " reached_at = CASE WHEN excluded.score > ranking_entries.score THEN excluded.reached_at"
    " ELSE ranking_entries.reached_at END"
    " RETURNING account_id, score, reached_at)"
    " INSERT INTO ranking_changes (ranking_id, account_id, score, reached_at)"
    " SELECT ?, up.account_id, up.score, up.reached_at FROM up JOIN input USING (account_id)"
    " WHERE up.score = input.score AND up.reached_at = input.reached_at"
    " RETURNING account_id, score, reached_at";

// The order follows the placeholders of kSubmitSql: five parallel arrays, then the ranking id
// twice, once for the upsert and once for the change rows. All arrays come from the same vector,
// so they have equal length; unnest would fill a shorter one with NULLs.
std::vector<SqlParam> SubmitParams(const std::string& rankingId, const std::vector<RankEntry>& entries) {
  return {ArrayLiteral(entries, [](std::string& o, const RankEntry& e) { o += std::to_string(e.accountId); }),
          ArrayLiteral(entries, [](std::string& o, const RankEntry& e) { AppendQuoted(o, e.rowInDate); }),
          ArrayLiteral(entries, [](std::string& o, const RankEntry& e) { AppendNumber(o, e.score); }),
          ArrayLiteral(entries, [](std::string& o, const RankEntry& e) { o += std::to_string(e.reachedAt); }),
          ArrayLiteral(entries, [](std::string& o, const RankEntry& e) { AppendQuoted(o, e.columns); }),
          rankingId,
          rankingId};
}

// Every stored entry into the index, one ranking at a time and in pages along the primary key,
// so each page is an index seek and a million entries never sit in memory as text at once.
void LoadEntries(SqlSession& s, RankIndex& index) {
  constexpr std::int64_t kPage = 50'000;
  // MIN over an empty table still returns one row, holding NULL. So [0][0] exists, and the loop
  // below is skipped when there are no entries.
  auto ranking = s.Query("SELECT MIN(ranking_id) FROM ranking_entries")[0][0];
  while (ranking) {
    // Starts below any real account id, and anew for each ranking, because the ids begin again
    // there.
    std::int64_t lastAccount = std::numeric_limits<std::int64_t>::min();
    for (;;) {
      auto rows = s.Query(
          "SELECT account_id, score, reached_at FROM ranking_entries WHERE ranking_id = ?"
          " AND account_id > ? ORDER BY account_id LIMIT ?",
          {*ranking, lastAccount, kPage});
      for (auto& r : rows) index.Put(*ranking, {Real(r[1]), Int(r[2]), Int(r[0])});
      // A short page is the last one. With exactly 100,000 entries two full pages are followed by
      // an empty third, and the loop has to stop here before rows.back() is reached on it.
      if (static_cast<std::int64_t>(rows.size()) < kPage) break;
      lastAccount = Int(rows.back()[0]);
    }
    // Jumps to the next larger ranking id with one more index seek instead of collecting the
    // distinct ids first. After the last ranking MIN gives NULL and the outer loop ends.
    ranking = s.Query("SELECT MIN(ranking_id) FROM ranking_entries WHERE ranking_id > ?", {*ranking})[0][0];
  }
}

}  // namespace

// The schema has to be committed before the index is set up, since loading reads ranking_entries.
// A failure in either step throws out of the constructor, so no Store exists without its tables.
Store::Store(std::unique_ptr<Database> database) : db_(std::move(database)) {
  // SQLite has no FOR UPDATE clause, so the suffix is empty there; its writes run one after
  // another on a single thread anyway. The leading space lets RowForUpdate append it as it is.
  forUpdate_ = db_->Dialect() == SqlDialect::Postgres ? " FOR UPDATE" : "";
  db_->Write([&](SqlSession& s) {
    // Runs at every start, which works because each statement is guarded by IF NOT EXISTS or IF
    // EXISTS. A changed column in a CREATE TABLE therefore has no effect on a table that already
    // exists; that needs a step of its own, like the JSONB conversion below.
    for (auto sql : kSchema) s.Execute(Fill(sql, db_->Dialect()));
    if (db_->Dialect() == SqlDialect::Postgres) {
      // Rows of a database made before they were jsonb are converted once.
      s.Execute(
          "DO $$ BEGIN IF (SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema()"
          " AND table_name = 'player_rows' AND column_name = 'data') = 'text' THEN"
          " ALTER TABLE player_rows ALTER COLUMN data TYPE JSONB USING data::jsonb; END IF; END $$");
    }
    // The two branches exclude each other: the shared schema drops the ranking_order index that
    // the other branch creates, because TopEntries reads the top of a ranking differently in each
    // case.
    if (db_->SharedAcrossProcesses()) {
      for (auto sql : kSharedSchema) s.Execute(sql);
    } else {
      s.Execute(kRankOrderIndex);
    }
  });
  // Has to exist before the follower, which is given a reference to it and a loader holding a raw
  // pointer to it. The after-commit hooks of SubmitScores point at the same object, so it must not
  // be replaced while the store is in use.
  rankIndex_ = std::make_unique<RankIndex>();
  if (db_->SharedAcrossProcesses()) {
    rankFollower_ = std::make_unique<RankFollower>(
        *db_, *rankIndex_, [index = rankIndex_.get()](SqlSession& s) { LoadEntries(s, *index); });
  } else {
    // One full load is enough when this process is the only writer: from here on the hooks in
    // SubmitScores bring in each new best.
    db_->Read([&](SqlSession& s) { LoadEntries(s, *rankIndex_); });
  }
}

// Defined here because a unique_ptr can only delete a complete type, and this is where the headers
// of RankIndex and RankFollower are included.
Store::~Store() = default;

// The conflict clause names no column, so a taken custom_id and a taken in_date both insert
// nothing and return false without telling which it was. Nickname starts as NULL and the ban
// fields take their defaults.
bool Store::CreateAccount(SqlSession& s, const std::string& customId, const std::string& passwordHash,
                          const std::string& inDate, std::int64_t now) {
  return s.Execute(
             "INSERT INTO accounts (in_date, custom_id, password_hash, created_at) VALUES (?, ?, ?, ?)"
             " ON CONFLICT DO NOTHING",
             {inDate, customId, passwordHash, now}) == 1;
}

std::optional<AccountRecord> Store::AccountByCustomId(SqlSession& s, const std::string& customId) {
  return OneAccount(s, "custom_id = ?", customId);
}
std::optional<AccountRecord> Store::AccountById(SqlSession& s, std::int64_t id) { return OneAccount(s, "id = ?", id); }
std::optional<AccountRecord> Store::AccountByInDate(SqlSession& s, const std::string& inDate) {
  return OneAccount(s, "in_date = ?", inDate);
}
std::optional<AccountRecord> Store::AccountByNickname(SqlSession& s, const std::string& nickname) {
  return OneAccount(s, "nickname = ?", nickname);
}

// Looks up the current holder first, so a taken name is normally refused without provoking an
// error. An account that already holds the name passes the check and writes it again.
bool Store::SetNickname(SqlSession& s, std::int64_t accountId, const std::string& nickname) {
  auto holder = AccountByNickname(s, nickname);
  if (holder && holder->id != accountId) return false;
  // The unique index settles a race between two accounts taking the same name. On PostgreSQL
  // the violation aborts the whole transaction, so the update runs under a savepoint that can
  // be undone alone and the holder looked up after it.
  s.Execute("SAVEPOINT set_nickname");
  try {
    s.Execute("UPDATE accounts SET nickname = ? WHERE id = ?", {nickname, accountId});
  } catch (const DatabaseError&) {
    // Undoes the failed update but leaves the savepoint itself in place; it goes away with the
    // enclosing transaction or savepoint. Without this step PostgreSQL would reject the lookup
    // below.
    s.Execute("ROLLBACK TO SAVEPOINT set_nickname");
    // Tells the lost race apart from other database errors: if somebody holds the name now, the
    // answer is false, otherwise the original error goes on to the caller.
    if (AccountByNickname(s, nickname)) return false;
    throw;
  }
  s.Execute("RELEASE SAVEPOINT set_nickname");
  return true;
}

// Overwrites the reason in both directions, so lifting a ban also replaces the old reason with
// whatever is passed. Tokens are left in place; LiveAccessTokens filters out those of banned
// accounts.
void Store::SetBan(SqlSession& s, std::int64_t accountId, bool banned, const std::string& reason) {
  s.Execute("UPDATE accounts SET banned = ?, ban_reason = ? WHERE id = ?",
            {std::int64_t{banned ? 1 : 0}, reason, accountId});
}

void Store::SetChatBan(SqlSession& s, std::int64_t accountId, bool banned) {
  s.Execute("UPDATE accounts SET chat_banned = ? WHERE id = ?", {std::int64_t{banned ? 1 : 0}, accountId});
}

// The tokens of one login share its login_id, which is how DeleteLogin removes them together. A
// hash that is already stored violates the primary key and throws rather than replacing the old
// row.
void Store::InsertToken(SqlSession& s, const std::string& hash, const TokenRecord& t) {
  s.Execute("INSERT INTO tokens (hash, account_id, kind, login_id, expires_at) VALUES (?, ?, ?, ?, ?)",
            {hash, t.accountId, t.kind, t.loginId, t.expiresAt});
}

// Returns the row as stored, even when it has expired but not been deleted yet. Expiry, kind and a
// ban of the account are left for the caller to check.
std::optional<TokenRecord> Store::Token(SqlSession& s, const std::string& hash) {
  auto rows = s.Query("SELECT account_id, kind, login_id, expires_at FROM tokens WHERE hash = ?", {hash});
  if (rows.empty()) return std::nullopt;
  return TokenRecord{Int(rows[0][0]), Text(rows[0][1]), Text(rows[0][2]), Int(rows[0][3])};
}

void Store::DeleteLogin(SqlSession& s, const std::string& loginId) {
  s.Execute("DELETE FROM tokens WHERE login_id = ?", {loginId});
}
void Store::DeleteTokensOf(SqlSession& s, std::int64_t accountId) {
  s.Execute("DELETE FROM tokens WHERE account_id = ?", {accountId});
}
// The bound is the exact opposite of the one in LiveAccessTokens: a token with expires_at equal to
// now is no longer live there and is deleted here.
void Store::DeleteExpiredTokens(SqlSession& s, std::int64_t now) {
  s.Execute("DELETE FROM tokens WHERE expires_at <= ?", {now});
}

// Returns those of the given hashes that belong to an unexpired access token of an account that is
// not banned. The result is a subset in no particular order, so match it by value and not by
// position. No hashes means no query and an empty result.
std::vector<std::string> Store::LiveAccessTokens(SqlSession& s, const std::vector<std::string>& hashes,
                                                 std::int64_t now) {
  // A fixed number of slots per statement (unused ones hold an empty hash that matches no
  // token) keeps one prepared statement for any number of hashes.
  constexpr std::size_t kSlots = 128;
  // Built once, on the first call. The text already holds one placeholder, so the loop adds the
  // other 127 and starts at 1.
  static const std::string sql = [] {
    std::string text =
        "SELECT t.hash FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.kind = 'access'"
        " AND t.expires_at > ? AND a.banned = 0 AND t.hash IN (?";
    for (std::size_t i = 1; i < kSlots; ++i) text += ", ?";
    return text + ")";
  }();
  std::vector<std::string> live;
  for (std::size_t start = 0; start < hashes.size(); start += kSlots) {
    // The time comes first because its placeholder stands before the list, which makes 129
    // parameters in all. For 200 hashes there are two queries, the second with 72 hashes and 56
    // unused slots.
    std::vector<SqlParam> params{now};
    for (std::size_t i = 0; i < kSlots; ++i) {
      params.emplace_back(start + i < hashes.size() ? hashes[start + i] : std::string());
    }
    for (auto& r : s.Query(sql, params)) live.push_back(Text(r[0]));
  }
  return live;
}

// The table has no unique key, so two failures at the same moment are two rows and both count.
void Store::AddLoginFailure(SqlSession& s, const std::string& key, std::int64_t now) {
  s.Execute("INSERT INTO login_failures (throttle_key, failed_at) VALUES (?, ?)", {key, now});
}

// Lets a caller ask whether there were at least n failures since a moment, and when the n-th
// latest was. With failures at 10, 20, 30 and 40, after = 15 and n = 3, the rows are 40, 30, 20
// and offset 2 picks 20. With fewer than n the result is empty. n counts from 1.
std::optional<std::int64_t> Store::NthLatestLoginFailure(SqlSession& s, const std::string& key, std::int64_t after,
                                                         int n) {
  auto rows = s.Query(
      "SELECT failed_at FROM login_failures WHERE throttle_key = ? AND failed_at > ?"
      " ORDER BY failed_at DESC LIMIT 1 OFFSET ?",
      {key, after, std::int64_t{n - 1}});
  if (rows.empty()) return std::nullopt;
  return Int(rows[0][0]);
}

void Store::ClearLoginFailures(SqlSession& s, const std::string& key) {
  s.Execute("DELETE FROM login_failures WHERE throttle_key = ?", {key});
}

// A failure exactly at the given time is kept.
void Store::DeleteLoginFailuresBefore(SqlSession& s, std::int64_t before) {
  s.Execute("DELETE FROM login_failures WHERE failed_at < ?", {before});
}

std::optional<std::string> Store::Setting(SqlSession& s, const std::string& key) {
  auto rows = s.Query("SELECT value FROM settings WHERE key = ?", {key});
  if (rows.empty()) return std::nullopt;
  return rows[0][0];
}

void Store::SetSetting(SqlSession& s, const std::string& key, const std::string& value) {
  s.Execute("INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
            {key, value});
}

// Both times start out equal; later only updated_at moves. On PostgreSQL the data column is JSONB,
// so text that is not valid JSON makes the insert throw.
void Store::InsertRow(SqlSession& s, const RowRecord& row, std::int64_t now) {
  s.Execute(
      "INSERT INTO player_rows (in_date, account_id, table_name, data, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?)",
      {row.inDate, row.accountId, row.table, row.data, now, now});
}

// For reading a row, changing its data and writing it back with UpdateRow in the same transaction.
// On PostgreSQL the row lock lasts until that transaction ends, so another server cannot change
// the row in between and have its change overwritten.
std::optional<RowRecord> Store::RowForUpdate(SqlSession& s, const std::string& inDate) {
  auto rows =
      s.Query("SELECT in_date, account_id, table_name, data FROM player_rows WHERE in_date = ?" + forUpdate_, {inDate});
  if (rows.empty()) return std::nullopt;
  return ToRow(rows[0]);
}

// Replaces the whole data rather than merging into it. created_at stays as it was, so an update
// does not move the row within the order that Rows returns.
void Store::UpdateRow(SqlSession& s, const std::string& inDate, const std::string& data, std::int64_t now) {
  s.Execute("UPDATE player_rows SET data = ?, updated_at = ? WHERE in_date = ?", {data, now, inDate});
}

// Oldest first. in_date, being unique, settles the order of rows created at the same moment, so
// repeated calls list them alike.
std::vector<RowRecord> Store::Rows(SqlSession& s, std::int64_t accountId, const std::string& table) {
  std::vector<RowRecord> out;
  for (auto& r : s.Query("SELECT in_date, account_id, table_name, data FROM player_rows"
                         " WHERE account_id = ? AND table_name = ? ORDER BY created_at, in_date",
                         {accountId, table})) {
    out.push_back(ToRow(r));
  }
  return out;
}

// Sorting by table first keeps the rows of one table together; within a table the order is that of
// Rows.
std::vector<RowRecord> Store::AllRows(SqlSession& s, std::int64_t accountId) {
  std::vector<RowRecord> out;
  for (auto& r : s.Query("SELECT in_date, account_id, table_name, data FROM player_rows"
                         " WHERE account_id = ? ORDER BY table_name, created_at, in_date",
                         {accountId})) {
    out.push_back(ToRow(r));
  }
  return out;
}

std::int64_t Store::RowCount(SqlSession& s, std::int64_t accountId) {
  return Int(s.Query("SELECT COUNT(*) FROM player_rows WHERE account_id = ?", {accountId})[0][0]);
}

// Redefining an id changes only the definition. Entries already stored under it, and their places
// in the rank index, stay as they are.
void Store::SetRankingDef(SqlSession& s, const RankingDef& def) {
  s.Execute(
      "INSERT INTO ranking_defs (id, table_name, score_column) VALUES (?, ?, ?)"
      " ON CONFLICT (id) DO UPDATE SET table_name = excluded.table_name, score_column = excluded.score_column",
      {def.id, def.table, def.scoreColumn});
}

std::optional<RankingDef> Store::RankingDefinition(SqlSession& s, const std::string& id) {
  auto rows = s.Query("SELECT id, table_name, score_column FROM ranking_defs WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return RankingDef{Text(rows[0][0]), Text(rows[0][1]), Text(rows[0][2])};
}

void Store::SubmitScore(SqlSession& s, const std::string& rankingId, const RankEntry& e) {
  SubmitScores(s, rankingId, {e});
}

// Keeps one entry per account and ranking: a higher score replaces score and time, while any other
// submit refreshes just row_in_date and columns. A shared database does this in a single statement
// for the whole batch; otherwise the entries are applied one by one, so a repeated account simply
// meets the row its earlier entry left.
void Store::SubmitScores(SqlSession& s, const std::string& rankingId, const std::vector<RankEntry>& entries) {
  // Each new best goes to the rank index once the write is durable.
  auto placed = [&](const RankEntry& e) {
    // The hook runs after this call has returned, so it holds its own copies of the ranking id and
    // key. When the write is undone, SqliteDatabase drops its hooks, and the index does not show a
    // score that was never committed.
    s.AfterCommit([index = rankIndex_.get(), rankingId, key = RankIndex::Key{e.score, e.reachedAt, e.accountId}] {
      index->Put(rankingId, key);
    });
  };
  if (db_->SharedAcrossProcesses()) {
    // In account order, so two batches that share accounts lock their rows in the same order.
    auto folded = FoldSubmits(entries);
    // The statement returns only rows whose stored score and time equal the submitted ones. With
    // 80 reached at time 5 in the table, a submit of 70 at time 9 leaves 80 and 5, matches
    // neither, and so causes no change row and no hook.
    for (auto& r : s.Query(kSubmitSql, SubmitParams(rankingId, folded))) {
      // The fields are filled by position. Only account, score and time go into the index key, so
      // the text fields and the rank stay empty.
      placed({Int(r[0]), {}, Real(r[1]), Int(r[2]), {}, 0});
    }
    return;
  }
  for (const RankEntry& e : entries) {
    // One inserted row means this is the account's first entry in the ranking and therefore its
    // best. Zero means the entry exists already, so the lookup below finds its row.
    if (s.Execute("INSERT INTO ranking_entries (ranking_id, account_id, row_in_date, score, reached_at, columns)"
                  " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                  {rankingId, e.accountId, e.rowInDate, e.score, e.reachedAt, e.columns}) == 1) {
      placed(e);
      continue;
    }
    double oldScore = Real(
        s.Query("SELECT score FROM ranking_entries WHERE ranking_id = ? AND account_id = ?", {rankingId, e.accountId})
            .at(0)[0]);
    // An equal score does not count as a new best: the entry keeps its earlier time, and with it
    // its place ahead of others who reached the same score later.
    if (e.score > oldScore) {
      s.Execute(
          "UPDATE ranking_entries SET score = ?, reached_at = ?, row_in_date = ?, columns = ?"
          " WHERE ranking_id = ? AND account_id = ?",
          {e.score, e.reachedAt, e.rowInDate, e.columns, rankingId, e.accountId});
      placed(e);
    } else {
      s.Execute("UPDATE ranking_entries SET row_in_date = ?, columns = ? WHERE ranking_id = ? AND account_id = ?",
                {e.rowInDate, e.columns, rankingId, e.accountId});
    }
  }
}

// Both paths order by higher score, then earlier time, then account id, and number the entries
// from 1. Since the account id breaks the last tie, no two entries share a rank.
std::vector<RankEntry> Store::TopEntries(SqlSession& s, const std::string& rankingId, int limit) {
  std::vector<RankEntry> out;
  if (rankFollower_) {
    rankFollower_->CatchUp(s);
    // A negative limit has to become 0 before the cast, as -1 would turn into a huge unsigned
    // number.
    auto top = rankIndex_->Top(rankingId, static_cast<std::size_t>(std::max(limit, 0)));
    if (top.empty()) return out;
    std::string ids = "{";
    // Account ids are plain integers, so the array literal needs no quoting: ids 7 and 12 give
    // "{7,12", and the closing brace is added where the parameter is passed.
    for (auto& key : top) ids += (ids.size() > 1 ? "," : "") + std::to_string(key.accountId);
    // The index supplies the accounts, but its keys carry no row_in_date or columns, so the full
    // entries are fetched here. ANY returns them in no fixed order, hence the sort below.
    for (auto& r : s.Query(std::string(kEntryColumns) + "WHERE ranking_id = ? AND account_id = ANY(?::bigint[])",
                           {rankingId, ids + "}"})) {
      out.push_back(ToEntry(r));
    }
    // A best committed since the catch-up is already in these rows: they give the order.
    std::sort(out.begin(), out.end(), [](const RankEntry& a, const RankEntry& b) {
      return RankIndex::Ahead({a.score, a.reachedAt, a.accountId}, {b.score, b.reachedAt, b.accountId});
    });
    for (std::size_t i = 0; i < out.size(); ++i) out[i].rank = static_cast<std::int64_t>(i) + 1;
    return out;
  }
  // The sort order matches kRankOrderIndex column for column, so the database can read the first
  // rows straight from that index instead of sorting the ranking.
  auto rows =
      s.Query(std::string(kEntryColumns) + "WHERE ranking_id = ? ORDER BY score DESC, reached_at, account_id LIMIT ?",
              {rankingId, std::int64_t{limit}});
  for (auto& r : rows) {
    out.push_back(ToEntry(r));
    // Read after the push, so the first entry gets rank 1.
    out.back().rank = static_cast<std::int64_t>(out.size());
  }
  return out;
}

std::optional<RankEntry> Store::OwnEntry(SqlSession& s, const std::string& rankingId, std::int64_t accountId) {
  auto rows = s.Query(std::string(kEntryColumns) + "WHERE ranking_id = ? AND account_id = ?", {rankingId, accountId});
  if (rows.empty()) return std::nullopt;
  RankEntry e = ToEntry(rows[0]);
  // A write committed after this read's snapshot may already be in the index; the index
  // alone then says where the entry stands now.
  if (rankFollower_) rankFollower_->CatchUp(s);
  // The row and the index are not updated in the same instant: SqliteDatabase runs the hooks after
  // COMMIT, so a first entry can be readable briefly before the index knows the account. It is
  // then given rank 1.
  e.rank = rankIndex_->RankOf(rankingId, accountId).value_or(1);
  return e;
}

// Counts in the index rather than the table; the session serves only to catch up with other
// servers. A score submitted in a transaction that is still open is therefore not included.
std::int64_t Store::EntryCount(SqlSession& s, const std::string& rankingId) {
  if (rankFollower_) rankFollower_->CatchUp(s);
  return rankIndex_->Count(rankingId);
}

// Runs through Query although it writes, because RETURNING hands back the generated id as a row.
std::int64_t Store::InsertMail(SqlSession& s, const MailRecord& m) {
  std::vector<SqlParam> params{m.inDate, nullptr,   m.itemType,  m.itemCount,
                               m.title,  m.content, m.createdAt, m.expiresAt};
  // The slot for the target starts as NULL and is filled only for mail to a single account. Left
  // NULL, the mail is for everyone.
  if (m.targetAccount) params[1] = *m.targetAccount;
  auto rows = s.Query(
      "INSERT INTO mail (in_date, target_account, item_type, item_count, title, content, created_at, expires_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      params);
  return Int(rows.at(0)[0]);
}

// Newest first, without what this account has already received. An expires_at of 0 means no
// expiry; at now = 100, mail expiring at 101 is listed and mail expiring at 100 is not. Mail to
// everyone also reaches accounts created after it was sent, as the query does not compare the two
// times. The account id is bound twice, for the target and for the receipt.
std::vector<MailRecord> Store::MailFor(SqlSession& s, std::int64_t accountId, std::int64_t now, int limit) {
  std::vector<MailRecord> out;
  auto rows = s.Query(std::string(kMailColumns) +
                          "WHERE (target_account IS NULL OR target_account = ?) AND (expires_at = 0 OR expires_at > ?)"
                          " AND NOT EXISTS (SELECT 1 FROM mail_received r WHERE r.mail_id = mail.id"
                          " AND r.account_id = ?) ORDER BY id DESC LIMIT ?",
                      {accountId, now, accountId, std::int64_t{limit}});
  for (auto& r : rows) out.push_back(ToMail(r));
  return out;
}

// None of MailFor's filters apply here: mail for another account, expired or already received is
// found as well, so the caller has to check the record.
std::optional<MailRecord> Store::MailByInDate(SqlSession& s, const std::string& inDate) {
  auto rows = s.Query(std::string(kMailColumns) + "WHERE in_date = ?", {inDate});
  if (rows.empty()) return std::nullopt;
  return ToMail(rows[0]);
}

// True just for the first call per mail and account. The primary key decides between concurrent
// calls, so a caller that hands out the items on true, within the same transaction, hands them out
// once.
bool Store::MarkMailReceived(SqlSession& s, std::int64_t mailId, std::int64_t accountId, std::int64_t now) {
  return s.Execute(
             "INSERT INTO mail_received (mail_id, account_id, received_at) VALUES (?, ?, ?)"
             " ON CONFLICT DO NOTHING",
             {mailId, accountId, now}) == 1;
}

// An existing code is left untouched and gives false. The used count starts at 0 whatever the
// record holds.
bool Store::InsertCoupon(SqlSession& s, const CouponRecord& c) {
  return s.Execute(
             "INSERT INTO coupons (code, item_type, item_count, use_limit, used_count, expires_at)"
             " VALUES (?, ?, ?, ?, 0, ?) ON CONFLICT DO NOTHING",
             {c.code, c.itemType, c.itemCount, c.useLimit, c.expiresAt}) == 1;
}

std::optional<CouponRecord> Store::Coupon(SqlSession& s, const std::string& code) {
  auto rows = s.Query(
      "SELECT code, item_type, item_count, use_limit, used_count, expires_at FROM coupons WHERE code = ?", {code});
  if (rows.empty()) return std::nullopt;
  const auto& r = rows[0];
  return CouponRecord{Text(r[0]), Int(r[1]), Int(r[2]), Int(r[3]), Int(r[4]), Int(r[5])};
}

// Checks and counts in one UPDATE, so no other claim can slip in between the limit check and the
// increment. For both use_limit and expires_at, 0 means unlimited.
bool Store::ClaimCoupon(SqlSession& s, const std::string& code, std::int64_t accountId, std::int64_t now) {
  // The counter update takes the coupon's row lock first, so concurrent claims queue up on it.
  if (s.Execute("UPDATE coupons SET used_count = used_count + 1 WHERE code = ?"
                " AND (use_limit = 0 OR used_count < use_limit) AND (expires_at = 0 OR expires_at > ?)",
                {code, now}) != 1) {
    // An unknown code, a used-up one and an expired one all end here. With use_limit 3 and
    // used_count 3, for instance, the condition matches no row and nothing is changed.
    return false;
  }
  // No inserted row means this account has used the code before. The counter raised above belongs
  // to the same transaction, so it goes back only when the caller undoes that transaction.
  return s.Execute("INSERT INTO coupon_uses (code, account_id, used_at) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                   {code, accountId, now}) == 1;
}

std::int64_t Store::InsertChat(SqlSession& s, const ChatRecord& line, std::int64_t keep) {
  auto rows = s.Query(
      "INSERT INTO chat_messages (sender_in_date, nickname, text, filtered_text, created_at) VALUES (?, ?, ?, ?, ?)"
      " RETURNING id",
      {line.senderInDate, line.nickname, line.text, line.filteredText, line.createdAt});
  std::int64_t id = Int(rows.at(0)[0]);
  // Old lines go in steps, not on every insert.
  if (id % 100 == 0) s.Execute("DELETE FROM chat_messages WHERE id <= ?", {id - keep});
  return id;
}

// Oldest first, so a reader can pass the id of the last line it got as afterId and continue from
// there without gaps or repeats.
std::vector<ChatRecord> Store::ChatAfter(SqlSession& s, std::int64_t afterId, int limit) {
  std::vector<ChatRecord> out;
  for (auto& r :
       s.Query(std::string(kChatColumns) + "WHERE id > ? ORDER BY id LIMIT ?", {afterId, std::int64_t{limit}})) {
    out.push_back(ToChat(r));
  }
  return out;
}

std::vector<ChatRecord> Store::ChatLatest(SqlSession& s, int limit) {
  std::vector<ChatRecord> out;
  for (auto& r : s.Query(std::string(kChatColumns) + "ORDER BY id DESC LIMIT ?", {std::int64_t{limit}})) {
    out.push_back(ToChat(r));
  }
  // The query needs descending order to pick the newest lines; reversing them returns the same
  // oldest-first order as ChatAfter.
  return {out.rbegin(), out.rend()};
}

// An empty table gives NULL and so 0, which as afterId in ChatAfter means from the very beginning.
std::int64_t Store::LastChatId(SqlSession& s) { return Int(s.Query("SELECT MAX(id) FROM chat_messages")[0][0]); }

void Store::InsertLog(SqlSession& s, std::int64_t accountId, const std::string& type, const std::string& data,
                      std::int64_t now) {
  s.Execute("INSERT INTO game_logs (account_id, log_type, data, created_at) VALUES (?, ?, ?, ?)",
            {accountId, type, data, now});
}

std::int64_t Store::LogCount(SqlSession& s, std::int64_t accountId, const std::string& type) {
  return Int(s.Query("SELECT COUNT(*) FROM game_logs WHERE account_id = ? AND log_type = ?", {accountId, type})[0][0]);
}

// False when the transaction id is already recorded, even if under another account or product.
// Granting the goods in the same transaction as this insert makes both happen or neither.
bool Store::InsertPurchase(SqlSession& s, const PurchaseRecord& p) {
  return s.Execute(
             "INSERT INTO purchases (transaction_id, account_id, product_id, receipt, written, delivered_at)"
             " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
             {p.transactionId, p.accountId, p.productId, p.receipt, p.written, p.deliveredAt}) == 1;
}

// Shows a purchase as it was first recorded, since a repeated InsertPurchase leaves the row alone.
std::optional<PurchaseRecord> Store::Purchase(SqlSession& s, const std::string& transactionId) {
  auto rows = s.Query(
      "SELECT transaction_id, account_id, product_id, receipt, written, delivered_at FROM purchases"
      " WHERE transaction_id = ?",
      {transactionId});
  if (rows.empty()) return std::nullopt;
  const auto& r = rows[0];
  return PurchaseRecord{Text(r[0]), Int(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Int(r[5])};
}

// The bound is inclusive: a purchase delivered exactly at since counts.
std::int64_t Store::PurchaseCount(SqlSession& s, std::int64_t accountId, const std::string& productId,
                                  std::int64_t since) {
  return Int(s.Query("SELECT COUNT(*) FROM purchases WHERE account_id = ? AND product_id = ? AND delivered_at >= ?",
                     {accountId, productId, since})[0][0]);
}

// A product the account has not bought is absent from the map rather than present with 0.
std::map<std::string, std::int64_t> Store::PurchaseCounts(SqlSession& s, std::int64_t accountId) {
  std::map<std::string, std::int64_t> out;
  for (auto& r :
       s.Query("SELECT product_id, COUNT(*) FROM purchases WHERE account_id = ? GROUP BY product_id", {accountId})) {
    out[Text(r[0])] = Int(r[1]);
  }
  return out;
}

// account_id is the primary key, so an account has one push token at a time and a new one replaces
// the old, platform included.
void Store::SetPushToken(SqlSession& s, std::int64_t accountId, const std::string& token, const std::string& platform,
                         std::int64_t now) {
  s.Execute(
      "INSERT INTO push_tokens (account_id, token, platform, updated_at) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (account_id) DO UPDATE SET token = excluded.token, platform = excluded.platform,"
      " updated_at = excluded.updated_at",
      {accountId, token, platform, now});
}

std::optional<std::string> Store::PushToken(SqlSession& s, std::int64_t accountId) {
  auto rows = s.Query("SELECT token FROM push_tokens WHERE account_id = ?", {accountId});
  if (rows.empty()) return std::nullopt;
  return rows[0][0];
}

}  // namespace mageborn::backend
