#pragma once

#include <string>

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
};

}  // namespace mageborn
