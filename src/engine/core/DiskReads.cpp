/*
 * Reports disk reads as debug log lines with a fixed prefix. A Watch captures the log and keeps
 * the lines with that prefix, so Note and Watch must share it.
 */
#include "engine/core/DiskReads.h"

namespace mageborn::engine {

namespace {
constexpr std::string_view kPrefix = "read from disk: ";
}  // namespace

void DiskReads::Note(std::string_view kind, std::string_view what) { Log::Debug("{}{} {}", kPrefix, kind, what); }

DiskReads::Watch::Watch()
    : capture_([this](Log::Level, std::string_view line) {
        if (!line.starts_with(kPrefix)) return;
        // The callback and reads() use the same lock, so lines may arrive from another thread.
        std::lock_guard lock(mutex_);
        reads_.emplace_back(line.substr(kPrefix.size()));
      }) {}

std::vector<std::string> DiskReads::Watch::reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

std::string DiskReads::Watch::ToString() const {
  std::string out;
  for (const std::string& read : reads()) out += read + "\n";
  return out;
}

}  // namespace mageborn::engine
