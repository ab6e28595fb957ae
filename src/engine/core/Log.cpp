/*
 * Sends each line to spdlog and then to the registered captures, which live in one list guarded by
 * a mutex. A Capture adds its callback when built and removes it by id when destroyed.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <mutex>
#include <vector>

namespace mageborn::engine {

namespace {
struct Sinks {
  std::mutex mutex;
  std::vector<std::pair<int, std::function<void(Log::Level, std::string_view)>>> captures;
  int nextId = 0;
};
Sinks& sinks() {
  // Built on first use, so logging works even during static initialisation.
  static Sinks s;
  return s;
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
  switch (level) {
    case Level::Debug:
      // Passed as an argument, so braces inside the message are not read as format fields.
      spdlog::debug("{}", message);
      break;
    case Level::Info:
      spdlog::info("{}", message);
      break;
    case Level::Warning:
      spdlog::warn("{}", message);
      break;
    case Level::Error:
      spdlog::error("{}", message);
      break;
  }
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  // Captures also get lines that the minimum level hides from spdlog. The mutex is held here, so a
  // callback must not log or create or destroy a Capture.
  for (auto& [id, sink] : s.captures) sink(level, message);
}

void Log::SetMinimumLevel(Level level) {
  switch (level) {
    case Level::Debug:
      spdlog::set_level(spdlog::level::debug);
      break;
    case Level::Info:
      spdlog::set_level(spdlog::level::info);
      break;
    case Level::Warning:
      spdlog::set_level(spdlog::level::warn);
      break;
    case Level::Error:
      spdlog::set_level(spdlog::level::err);
      break;
  }
}

Log::Capture::Capture(std::function<void(Level, std::string_view)> sink) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  id_ = ++s.nextId;
  s.captures.emplace_back(id_, std::move(sink));
}

Log::Capture::~Capture() {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.captures, [this](const auto& entry) { return entry.first == id_; });
}

}  // namespace mageborn::engine
