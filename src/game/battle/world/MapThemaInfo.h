#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace mageborn {

namespace engine {
class Resources;
}

// A map theme ("MapThema/N"): the backdrop and the three platform tiles the scenery draws with.
struct MapThemaInfo {
  std::string name;
  engine::Sprite backGround;
  engine::Sprite leftTile;
  engine::Sprite centerTile;
  engine::Sprite rightTile;
  std::string music;
  // Where the theme's other pictures live ("images/theme/0/": floor, stairs, portal, layers).
  std::string imageDir;

  // The theme at a resource path; cached, so every scenery piece of a map shares one read.
  // A missing or broken file gives an empty theme (the scenery then draws nothing).
  static const MapThemaInfo& Load(const engine::Resources& resources, const std::string& path);
  // The theme the game manager chose for the current map.
  static const MapThemaInfo& Current(const engine::Resources& resources);
};

}  // namespace mageborn
