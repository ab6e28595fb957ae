/*
 * Splits the milliseconds into whole seconds for gmtime_r and a remainder printed as three digits,
 * so 1500 gives 1970-01-01T00:00:01.500Z.
 */
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace mageborn::backend {

// "2024-06-01T12:34:56.789Z" for milliseconds since the epoch.
inline std::string FormatUtc(std::int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buffer[40];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(ms % 1000));
  return out;
}

}  // namespace mageborn::backend
