#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace mageborn::engine {

// The engine's log, written through spdlog. Formatting happens here so callers need only fmt.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  template <typename... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
  }

  static void Write(Level level, std::string_view message);
  static void SetMinimumLevel(Level level);

  // Lets a test see every line written while it lives.
  class Capture {
   public:
    explicit Capture(std::function<void(Level, std::string_view)> sink);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

   private:
    int id_;
  };
};

}  // namespace mageborn::engine
