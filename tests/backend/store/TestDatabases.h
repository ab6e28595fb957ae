#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

// The databases a back-end test runs on: SQLite always, PostgreSQL when
// MAGEBORN_TEST_POSTGRES_URL is set. Each call gives a fresh place (file or schema).
namespace mageborn::backend::testing {

inline std::string RandomSuffix() {
  std::random_device rd;
  std::string s;
  for (int i = 0; i < 12; ++i) s += "abcdefghijklmnopqrstuvwxyz0123456789"[rd() % 36];
  return s;
}

// Both kinds are always listed (ctest discovers tests at build time, without the variable);
// a PostgreSQL case skips itself when no server is configured.
inline std::vector<std::string> DatabaseKinds() { return {"sqlite", "postgresql"}; }

inline bool Available(const std::string& kind) {
  const char* pg = std::getenv("MAGEBORN_TEST_POSTGRES_URL");
  return kind != "postgresql" || (pg && *pg);
}

inline std::string FreshDatabaseUrl(const std::string& kind) {
  if (kind == "postgresql") {
    std::string url = std::getenv("MAGEBORN_TEST_POSTGRES_URL");
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "schema=t_" + RandomSuffix();
  }
  // One folder per test process, removed as the process ends (after every store has closed).
  static const mageborn::testing::TempFolder folder("mageborn-store");
  return "sqlite://" + (folder / ("store-" + RandomSuffix() + ".db")).string();
}

}  // namespace mageborn::backend::testing
