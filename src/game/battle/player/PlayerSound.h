#pragma once

#include <string_view>

namespace mageborn {

namespace engine {
class Engine;
}

// The player side's sound effects by clip name ("Jump", "Potion", a skill's `soundname`).
class PlayerSound {
 public:
  static void Play(engine::Engine& engine, std::string_view clip);
  // Reads the clip ahead of its first play.
  static void Preload(engine::Engine& engine, std::string_view clip);
};

}  // namespace mageborn
