#include "backend/store/StoreFactory.h"

#include <stdexcept>

#include "backend/store/PostgresDatabase.h"
#include "backend/store/SqliteDatabase.h"

namespace mageborn::backend {
namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Removes "schema=NAME" from the query part (libpq would refuse it) and returns NAME.
std::string TakeSchema(std::string& url) {
  auto q = url.find('?');
  if (q == std::string::npos) return {};
  std::string query = url.substr(q + 1), kept, schema;
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string part = query.substr(start, end - start);
    if (StartsWith(part, "schema=")) {
      schema = part.substr(7);
    } else if (!part.empty()) {
      kept += (kept.empty() ? "" : "&") + part;
    }
    start = end + 1;
  }
  for (char c : schema) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) throw std::invalid_argument("schema name must be [a-z0-9_]");
  }
  url = url.substr(0, q) + (kept.empty() ? "" : "?" + kept);
  return schema;
}

}  // namespace

std::unique_ptr<Database> OpenDatabase(const std::string& url) {
  if (StartsWith(url, "sqlite://")) {
    std::string path = url.substr(9);
    if (path.empty() || path == ":memory:") throw std::invalid_argument("sqlite URL needs a file path");
    return std::make_unique<SqliteDatabase>(path);
  }
  if (StartsWith(url, "postgresql://") || StartsWith(url, "postgres://")) {
    std::string conninfo = url;
    std::string schema = TakeSchema(conninfo);
    return std::make_unique<PostgresDatabase>(conninfo, schema);
  }
  throw std::invalid_argument("unknown database URL (want sqlite://PATH or postgresql://...)");
}

}  // namespace mageborn::backend
