#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Skeleton;
}

// Keeps an object on a skeleton bone (the staff in the mage's hand).
class WeaponChangeTest : public engine::Component {
 public:
  const std::string boneName = "Weapon1";
  // `skeletonTransform`: the transform the skeleton is drawn with (the character view).
  explicit WeaponChangeTest(engine::Transform& skeletonTransform) : skeletonTransform(&skeletonTransform) {}

  engine::Transform* const skeletonTransform;

  void SetSkeleton(std::shared_ptr<engine::Skeleton> skeleton) { skeleton_ = std::move(skeleton); }

 protected:
  void LateUpdate() override;

 private:
  std::shared_ptr<engine::Skeleton> skeleton_;
};

}  // namespace mageborn
