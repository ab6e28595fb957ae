#pragma once

#include <memory>
#include <string>

#include "backend/store/Database.h"

namespace mageborn::backend {

// "sqlite://PATH" (PATH may be relative; "sqlite://:memory:" is refused, the store needs a file
// for its readers) or "postgresql://..." / "postgres://..." with an optional "schema=NAME"
// query parameter and an optional "pool=N" (connections kept open at most, default 64). Throws
// std::invalid_argument for any other URL.
std::unique_ptr<Database> OpenDatabase(const std::string& url);

}  // namespace mageborn::backend
