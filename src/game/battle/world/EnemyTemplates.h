#pragma once

namespace mageborn {

namespace engine {
class GameObject;
class Resources;
class Scene;
class Transform;
}  // namespace engine

struct EnemyTemplateData;

// The "Enemy/<name>" templates from the monster template sheet: body, mover, hit trigger, bar
// and skeleton view.
class EnemyTemplates {
 public:
  static void Register(engine::Resources& resources);
  // Without `withMover` the caller gives the monster its own mover (an EnemyMoveBase) inside
  // its build scope.
  static engine::GameObject& Build(engine::Scene& scene, engine::Transform* parent, const EnemyTemplateData& look,
                                   bool withMover = true);
};

}  // namespace mageborn
