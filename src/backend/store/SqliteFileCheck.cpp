#include "backend/store/SqliteFileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace mageborn::backend {
namespace {

namespace fs = std::filesystem;

std::uintmax_t SizeOr0(const fs::path& p) {
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  return ec ? 0 : size;
}

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The WAL's own header: magic, format version and the checksum over the first 24 bytes.
std::optional<std::string> WalHeaderProblem(const fs::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  if (!in) return "the WAL file cannot be read";
  std::array<unsigned char, 32> h{};
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  if (in.gcount() != static_cast<std::streamsize>(h.size())) return "the WAL file is cut short";
  const std::uint32_t magic = BigEndian32(h.data());
  if (magic != 0x377f0682 && magic != 0x377f0683) return "the WAL file is not a SQLite WAL";
  if (BigEndian32(h.data() + 4) != 3007000) return "the WAL file has an unknown format version";
  // The low bit of the magic says in which byte order the checksum reads the words.
  const bool bigEndian = (magic & 1) != 0;
  std::uint32_t s0 = 0, s1 = 0;
  for (int i = 0; i < 24; i += 8) {
    auto word = [&](int at) {
      const unsigned char* p = h.data() + at;
      return bigEndian ? BigEndian32(p)
                       : (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
                             std::uint32_t{p[0]};
    };
    s0 += word(i) + s1;
    s1 += word(i + 4) + s0;
  }
  if (s0 != BigEndian32(h.data() + 24) || s1 != BigEndian32(h.data() + 28)) return "the WAL file header is damaged";
  return std::nullopt;
}

// A rollback journal SQLite would play back into the database: one whose header is not a
// journal's would be taken as empty and deleted, and the transaction it held lost unseen.
std::optional<std::string> JournalProblem(const fs::path& journal) {
  std::ifstream in(journal, std::ios::binary);
  if (!in) return "the journal file cannot be read";
  static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  std::array<unsigned char, 8> h{};
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  if (in.gcount() != static_cast<std::streamsize>(h.size()) || !std::equal(h.begin(), h.end(), kMagic)) {
    return "the journal file is not a SQLite journal";
  }
  return std::nullopt;
}

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close(db); }
};

}  // namespace

fs::path SqliteFileCheck::WalOf(const fs::path& database) { return fs::path(database.string() + "-wal"); }
fs::path SqliteFileCheck::JournalOf(const fs::path& database) { return fs::path(database.string() + "-journal"); }

std::string SqliteFileCheck::QuickCheck(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return message;
  }
  std::string verdict;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    verdict = text != nullptr ? text : "";
  } else {
    verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return verdict;
}

std::optional<SqliteFileCheck::Problem> SqliteFileCheck::Check(const fs::path& database,
                                                               const std::string& expectedTable) {
  std::error_code ec;
  const fs::path wal = WalOf(database);
  const bool haveWal = fs::exists(wal, ec) && SizeOr0(wal) > 0;
  if (haveWal) {
    if (auto problem = WalHeaderProblem(wal)) return Problem{wal, *problem};
  }
  const fs::path journal = JournalOf(database);
  if (fs::exists(journal, ec) && SizeOr0(journal) > 0) {
    if (auto problem = JournalProblem(journal)) return Problem{journal, *problem};
  }
  const bool haveDatabase = fs::exists(database, ec);
  if (!haveDatabase || SizeOr0(database) == 0) {
    // SQLite would replay a WAL into a new empty file; a WAL whose database is gone is damage.
    if (haveWal) return Problem{wal, "the WAL file has no database beside it"};
    return std::nullopt;
  }

  Connection c;
  if (sqlite3_open_v2(database.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    return Problem{database, c.db != nullptr ? sqlite3_errmsg(c.db) : "out of memory"};
  }
  // Closing the last connection would otherwise copy the WAL into the very file in question.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(c.db, 1);
  const std::string verdict = QuickCheck(c.db);
  if (verdict != "ok") {
    // A hot journal or a WAL that SQLite could not apply shows up here as an I/O or lock error.
    const int code = sqlite3_extended_errcode(c.db);
    const bool sideFile = code == SQLITE_IOERR_SHMOPEN || code == SQLITE_IOERR_SHMSIZE ||
                          code == SQLITE_READONLY_RECOVERY || code == SQLITE_READONLY_ROLLBACK ||
                          code == SQLITE_CANTOPEN;
    if (sideFile && haveWal) return Problem{wal, "the WAL file cannot be applied: " + verdict};
    if (sideFile && fs::exists(JournalOf(database), ec)) {
      return Problem{JournalOf(database), "the journal file cannot be applied: " + verdict};
    }
    return Problem{database, verdict};
  }
  if (!expectedTable.empty()) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.db, "SELECT count(*), coalesce(sum(name = ?), 0) FROM sqlite_master WHERE type = 'table'", -1,
                       &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, expectedTable.c_str(), -1, SQLITE_TRANSIENT);
    const bool read = sqlite3_step(stmt) == SQLITE_ROW;
    const std::int64_t tables = read ? sqlite3_column_int64(stmt, 0) : 0;
    const std::int64_t ours = read ? sqlite3_column_int64(stmt, 1) : 0;
    sqlite3_finalize(stmt);
    if (!read) return Problem{database, sqlite3_errmsg(c.db)};
    if (tables > 0 && ours == 0) return Problem{database, "a database of another program"};
  }
  return std::nullopt;
}

}  // namespace mageborn::backend
