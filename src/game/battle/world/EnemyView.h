#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class AnimationState;
class Renderer;
class Skeleton;
class SkeletonData;
class SkeletonRenderer;
}  // namespace engine

class AgentHpController;
class EnemyMoveBase;

// A monster's look: its skeleton walking, tinted by its row's colour, the hard skin for hard
// monsters, and a short white flash on every hit.
class EnemyView : public engine::Component {
 public:
  const std::string skin;  // "slime" -> skeletons/monster_slime.json
  static constexpr float flashTime = 0.08f;

  explicit EnemyView(std::string skin);
  ~EnemyView() override;

  // Reads the kind's skeleton and loads the pictures of all its skins, for a pooled copy that
  // sets itself up only when it first spawns.
  void Preload(engine::Renderer& renderer);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Restyle();
  static std::shared_ptr<const engine::SkeletonData> LoadData(engine::Component& from, const std::string& skin);
  std::shared_ptr<engine::Skeleton> skeleton_;
  std::unique_ptr<engine::AnimationState> state_;
  engine::SkeletonRenderer* renderer_ = nullptr;
  EnemyMoveBase* mover_ = nullptr;
  std::string baseSkin_ = "default";
  float flash_ = 0.0f;
};

}  // namespace mageborn
