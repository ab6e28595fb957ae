#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Skeleton;
class SkeletonRenderer;
}  // namespace engine

// Dresses the character in the equipped costume: the skin of that index, with the weapon
// follower kept on the "Weapon1" bone.
class PlayerCostumeView : public engine::Component {
 public:
  static constexpr const char* skeletonPath = "skeletons/mage.json";

  // The renderer to dress; null means the one on this object.
  explicit PlayerCostumeView(engine::SkeletonRenderer& skeletonView) : skeletonView(&skeletonView) {}

  engine::SkeletonRenderer* const skeletonView;
  std::shared_ptr<engine::Skeleton> skeleton;

  void SetCostume(int idx);

 protected:
  void Start() override;
};

}  // namespace mageborn
