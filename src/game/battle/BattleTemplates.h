#pragma once

#include <string>

namespace mageborn {

namespace engine {
class GameObject;
class Resources;
class Scene;
class Transform;
}  // namespace engine

// The battle scene's small pooled templates: named effects (registered under their names),
// the damage number and the magic-stone drop.
class BattleTemplates {
 public:
  static void RegisterEffects(engine::Resources& resources);
  static engine::GameObject& BuildEffect(engine::Scene& scene, engine::Transform* parent, const std::string& name);
  static engine::GameObject& BuildDamageText(engine::Scene& scene, engine::Transform* parent);
  static engine::GameObject& BuildDropItem(engine::Scene& scene, engine::Transform* parent);
};

}  // namespace mageborn
