/*
 * Turns a database URL into a store: the prefix picks the backend, and for PostgreSQL the options
 * meant for this program are cut out of the query part before the rest is handed on as the
 * connection string. The Take functions edit one shared copy of the URL in place, so all of them
 * must run before that copy is passed on. An unknown prefix or a malformed option ends in
 * std::invalid_argument before a store is built.
 */
#include "backend/store/StoreFactory.h"

#include <stdexcept>

#include "backend/store/PostgresDatabase.h"
#include "backend/store/SqliteDatabase.h"

namespace mageborn::backend {
namespace {

// One per request thread of mageborn-server, so every handler can write at once.
constexpr int kDefaultPoolSize = 64;

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Removes "NAME=VALUE" from the query part (libpq would refuse our own options) and returns VALUE.
std::string TakeOption(std::string& url, const std::string& name) {
  auto q = url.find('?');
  if (q == std::string::npos) return {};
  std::string query = url.substr(q + 1), kept, value, prefix = name + "=";
  size_t start = 0;
  // The bound is <= so that an empty query or a trailing '&' is just one more empty part, which is
  // dropped. With "schema=a&sslmode=require" the first pass sets value to "a" and the second keeps
  // "sslmode=require". If the option occurs twice, the last one wins.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string part = query.substr(start, end - start);
    if (StartsWith(part, prefix)) {
      value = part.substr(prefix.size());
    } else if (!part.empty()) {
      kept += (kept.empty() ? "" : "&") + part;
    }
    start = end + 1;
  }
  // The '?' goes too when no other option is left.
  url = url.substr(0, q) + (kept.empty() ? "" : "?" + kept);
  return value;
}

std::string TakeSchema(std::string& url) {
  std::string schema = TakeOption(url, "schema");
  for (char c : schema) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) throw std::invalid_argument("schema name must be [a-z0-9_]");
  }
  return schema;
}

// "pool=N": connections this server keeps open at most.
int TakePoolSize(std::string& url) {
  std::string text = TakeOption(url, "pool");
  if (text.empty()) return kDefaultPoolSize;
  // At most four digits, so std::stoi cannot overflow. Text that is no number becomes 0 and fails
  // the range check below together with a real 0, while "0064" passes as 64.
  bool digits = text.size() <= 4 && text.find_first_not_of("0123456789") == std::string::npos;
  int size = digits ? std::stoi(text) : 0;
  if (size < 1 || size > 1000) throw std::invalid_argument("pool must be a number of connections from 1 to 1000");
  return size;
}

}  // namespace

std::unique_ptr<Database> OpenDatabase(const std::string& url, std::optional<SqliteBackups::Policy> sqliteBackups) {
  if (StartsWith(url, "sqlite://")) {
    std::string path = url.substr(9);
    if (path.empty() || path == ":memory:") throw std::invalid_argument("sqlite URL needs a file path");
    SqliteDatabase::Options options;
    // The table every store has from its first open on.
    options.expectedTable = "accounts";
    options.backups = std::move(sqliteBackups);
    return std::make_unique<SqliteDatabase>(path, options);
  }
  if (StartsWith(url, "postgresql://") || StartsWith(url, "postgres://")) {
    std::string conninfo = url;
    std::string schema = TakeSchema(conninfo);
    int poolSize = TakePoolSize(conninfo);
    return std::make_unique<PostgresDatabase>(conninfo, schema, poolSize);
  }
  throw std::invalid_argument("unknown database URL (want sqlite://PATH or postgresql://...)");
}

}  // namespace mageborn::backend
