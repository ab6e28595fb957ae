#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/store/Database.h"

// The back-end's data, as records and operations; the service never sees SQL. Operations that
// change data take the SqlSession of a Write so the caller can group several into one atomic step.
namespace mageborn::backend {

struct AccountRecord {
  std::int64_t id = 0;
  std::string inDate;
  std::string customId;
  std::string passwordHash;
  std::optional<std::string> nickname;
  bool banned = false;
  std::string banReason;
  bool chatBanned = false;
};

struct TokenRecord {
  std::int64_t accountId = 0;
  std::string kind;  // "access" or "refresh"
  std::string loginId;
  std::int64_t expiresAt = 0;  // ms since the epoch
};

struct RowRecord {
  std::string inDate;
  std::int64_t accountId = 0;
  std::string table;
  std::string data;  // typed row JSON without "inDate"
};

struct RankingDef {
  std::string id, table, scoreColumn;
};

struct RankEntry {
  std::int64_t accountId = 0;
  std::string rowInDate;
  double score = 0;
  std::int64_t reachedAt = 0;
  std::string columns;  // typed JSON object
  std::int64_t rank = 0;
};

struct MailRecord {
  std::int64_t id = 0;
  std::string inDate;
  std::optional<std::int64_t> targetAccount;  // none: every player
  std::int64_t itemType = 0, itemCount = 0;
  std::string title, content;
  std::int64_t createdAt = 0, expiresAt = 0;  // 0: never expires
};

struct CouponRecord {
  std::string code;
  std::int64_t itemType = 0, itemCount = 0;
  std::int64_t useLimit = 0;  // 0: unlimited
  std::int64_t usedCount = 0;
  std::int64_t expiresAt = 0;  // 0: never
};

struct ChatRecord {
  std::int64_t id = 0;
  std::string senderInDate, nickname, text, filteredText;
  std::int64_t createdAt = 0;
};

struct PurchaseRecord {
  std::string transactionId;
  std::int64_t accountId = 0;
  std::string productId;
  std::string receipt;  // the signed payload as the store issued it
  std::string written;  // {"table":{"column":typed value}} as the delivery left them
  std::int64_t deliveredAt = 0;
};

class RankFollower;
class RankIndex;

class Store {
 public:
  // Creates the tables when missing and loads every ranking into an in-memory order index, which
  // own rank and entry counts then use. On a database other servers write too (PostgreSQL) the
  // index follows their new bests (RankFollower).
  explicit Store(std::unique_ptr<Database> database);
  ~Store();

  Database& Db() { return *db_; }
  void Read(const std::function<void(SqlSession&)>& fn) { db_->Read(fn); }
  void Write(const std::function<void(SqlSession&)>& fn) { db_->Write(fn); }

  // Accounts
  bool CreateAccount(SqlSession& s, const std::string& customId, const std::string& passwordHash,
                     const std::string& inDate, std::int64_t now);
  std::optional<AccountRecord> AccountByCustomId(SqlSession& s, const std::string& customId);
  std::optional<AccountRecord> AccountById(SqlSession& s, std::int64_t id);
  std::optional<AccountRecord> AccountByInDate(SqlSession& s, const std::string& inDate);
  std::optional<AccountRecord> AccountByNickname(SqlSession& s, const std::string& nickname);
  // False when another account holds the nickname.
  bool SetNickname(SqlSession& s, std::int64_t accountId, const std::string& nickname);
  void SetBan(SqlSession& s, std::int64_t accountId, bool banned, const std::string& reason);
  void SetChatBan(SqlSession& s, std::int64_t accountId, bool banned);

  // Tokens (stored by hash)
  void InsertToken(SqlSession& s, const std::string& hash, const TokenRecord& token);
  std::optional<TokenRecord> Token(SqlSession& s, const std::string& hash);
  void DeleteLogin(SqlSession& s, const std::string& loginId);
  void DeleteTokensOf(SqlSession& s, std::int64_t accountId);
  void DeleteExpiredTokens(SqlSession& s, std::int64_t now);
  // Of these token hashes, the access tokens still valid at `now` whose account is not banned.
  std::vector<std::string> LiveAccessTokens(SqlSession& s, const std::vector<std::string>& hashes, std::int64_t now);

  // Failed logins by throttle key (a database several servers share keeps them here)
  void AddLoginFailure(SqlSession& s, const std::string& key, std::int64_t now);
  // The time of the key's n-th most recent failure after `after` (n >= 1), if it had that many.
  std::optional<std::int64_t> NthLatestLoginFailure(SqlSession& s, const std::string& key, std::int64_t after, int n);
  void ClearLoginFailures(SqlSession& s, const std::string& key);
  void DeleteLoginFailuresBefore(SqlSession& s, std::int64_t before);

  // Settings (client version and the like)
  std::optional<std::string> Setting(SqlSession& s, const std::string& key);
  void SetSetting(SqlSession& s, const std::string& key, const std::string& value);

  // Player rows
  void InsertRow(SqlSession& s, const RowRecord& row, std::int64_t now);
  // Locks the row for the rest of the write where the database can.
  std::optional<RowRecord> RowForUpdate(SqlSession& s, const std::string& inDate);
  void UpdateRow(SqlSession& s, const std::string& inDate, const std::string& data, std::int64_t now);
  std::vector<RowRecord> Rows(SqlSession& s, std::int64_t accountId, const std::string& table);
  std::vector<RowRecord> AllRows(SqlSession& s, std::int64_t accountId);
  std::int64_t RowCount(SqlSession& s, std::int64_t accountId);

  // Rankings
  void SetRankingDef(SqlSession& s, const RankingDef& def);
  std::optional<RankingDef> RankingDefinition(SqlSession& s, const std::string& id);
  // Keeps the better of the stored and the new score (a new best moves reachedAt); the columns
  // always become the new ones.
  void SubmitScore(SqlSession& s, const std::string& rankingId, const RankEntry& entry);
  // The same for many entries at once (filling or restoring a ranking): as if submitted in order.
  void SubmitScores(SqlSession& s, const std::string& rankingId, const std::vector<RankEntry>& entries);
  std::vector<RankEntry> TopEntries(SqlSession& s, const std::string& rankingId, int limit);
  std::optional<RankEntry> OwnEntry(SqlSession& s, const std::string& rankingId, std::int64_t accountId);
  std::int64_t EntryCount(SqlSession& s, const std::string& rankingId);

  // Mail
  std::int64_t InsertMail(SqlSession& s, const MailRecord& mail);
  std::vector<MailRecord> MailFor(SqlSession& s, std::int64_t accountId, std::int64_t now, int limit);
  std::optional<MailRecord> MailByInDate(SqlSession& s, const std::string& inDate);
  // True only for the first call per mail and account.
  bool MarkMailReceived(SqlSession& s, std::int64_t mailId, std::int64_t accountId, std::int64_t now);

  // Coupons
  bool InsertCoupon(SqlSession& s, const CouponRecord& coupon);
  std::optional<CouponRecord> Coupon(SqlSession& s, const std::string& code);
  // True when this account had not used the code and a use was left; counts the use.
  bool ClaimCoupon(SqlSession& s, const std::string& code, std::int64_t accountId, std::int64_t now);

  // Chat
  std::int64_t InsertChat(SqlSession& s, const ChatRecord& line, std::int64_t keep);
  std::vector<ChatRecord> ChatAfter(SqlSession& s, std::int64_t afterId, int limit);
  std::vector<ChatRecord> ChatLatest(SqlSession& s, int limit);
  std::int64_t LastChatId(SqlSession& s);

  // Purchases. False when the transaction was delivered before.
  bool InsertPurchase(SqlSession& s, const PurchaseRecord& purchase);
  std::optional<PurchaseRecord> Purchase(SqlSession& s, const std::string& transactionId);
  std::int64_t PurchaseCount(SqlSession& s, std::int64_t accountId, const std::string& productId, std::int64_t since);
  // Deliveries per product id, all time.
  std::map<std::string, std::int64_t> PurchaseCounts(SqlSession& s, std::int64_t accountId);

  // Logs and push tokens
  void InsertLog(SqlSession& s, std::int64_t accountId, const std::string& type, const std::string& data,
                 std::int64_t now);
  std::int64_t LogCount(SqlSession& s, std::int64_t accountId, const std::string& type);
  void SetPushToken(SqlSession& s, std::int64_t accountId, const std::string& token, const std::string& platform,
                    std::int64_t now);
  std::optional<std::string> PushToken(SqlSession& s, std::int64_t accountId);

 private:
  std::unique_ptr<Database> db_;
  std::unique_ptr<RankIndex> rankIndex_;
  std::unique_ptr<RankFollower> rankFollower_;  // when other processes write the same data
  std::string forUpdate_;
};

}  // namespace mageborn::backend
