#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/data/maps/TiledMap.h"

namespace mageborn {

// Reads the editor's JSON map format (orthogonal maps; object layers are what the game uses).
class TiledMapLoader {
 public:
  // False with a readable reason in `error` when the file is missing or not a map.
  static bool Load(const std::filesystem::path& file, TiledMap& out, std::string& error);
  static bool Parse(std::string_view json, TiledMap& out, std::string& error);
};

}  // namespace mageborn
