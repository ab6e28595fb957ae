#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/store/Database.h"
#include "backend/store/SqliteBackups.h"

namespace mageborn::backend {

// "sqlite://PATH" (PATH may be relative; "sqlite://:memory:" is refused, the store needs a file
// for its readers) or "postgresql://..." / "postgres://..." with an optional "schema=NAME"
// query parameter and an optional "pool=N" (connections kept open at most, default 64). Throws
// std::invalid_argument for any other URL, DatabaseDamaged for a SQLite file that fails its
// check. `sqliteBackups` turns on rolling backups of a SQLite file.
std::unique_ptr<Database> OpenDatabase(const std::string& url,
                                       std::optional<SqliteBackups::Policy> sqliteBackups = std::nullopt);

}  // namespace mageborn::backend
