#pragma once

#include <string>

namespace mageborn {

// One row of the "EnemyTemplate" sheet: what the pool path "Enemy/<name>" builds. Monster rows,
// tower floors and the defense mode name these templates.
struct EnemyTemplateData {
  std::string name;
  std::string mover;   // "walk" (patrols its platform) or "fly" (follows way points, no gravity)
  float width = 0.0f;  // body box in world units
  float height = 0.0f;
  std::string skin;  // look of the skeleton the art generator builds
};

}  // namespace mageborn
