#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn {

namespace engine {
class GameObject;
class Resources;
class Scene;
class Transform;
}  // namespace engine

struct TiledMap;

// The "StageMap/N" templates: a stage map object built from its layout file (floor, platforms
// and stairs with their theme pieces, walls, turning walls, portals, markers, camera limit).
class StageMapTemplates {
 public:
  // Registers a template for every layout under maps/StageMap/ that the resources can read.
  static void Register(engine::Resources& resources);
  static engine::GameObject& Build(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                                   const std::string& name);
  // The ground of any map file without the field's spawning: scenery, floor, platforms, stairs,
  // walls, turning walls and portals, drawn with the theme at `themePath` (empty: the current one).
  static engine::GameObject& BuildGround(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                                         const std::string& name, const std::string& themePath);
  // The camera limit of a map file; the whole map when it has none.
  static std::vector<engine::Vec2> CameraBounds(const TiledMap& map);
};

}  // namespace mageborn
