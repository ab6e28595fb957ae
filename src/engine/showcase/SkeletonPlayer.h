#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

class AnimationState;
class Skeleton;
class SkeletonData;

// Poses a skeleton from its animation state each frame and hands it to the object's skeleton
// renderer. Loads the skeleton by resource path; a missing file leaves the object bare (logged).
class SkeletonPlayer : public Component {
 public:
  explicit SkeletonPlayer(std::string path, std::string skin = "default", float scale = 1.0f);
  ~SkeletonPlayer() override;

  // Multiplies every slot's colour (monsters are tinted by kind).
  Color tint = Color::White();

  bool loaded() const { return static_cast<bool>(skeleton_); }
  // Switches the looping animation; asking for the one playing keeps its time.
  void Play(const std::string& name, bool loop = true);
  const std::string& playing() const { return playing_; }
  void SetFacingRight(bool right);
  Skeleton* skeleton() const { return skeleton_.get(); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::string path_;
  std::string skin_;
  float scale_;
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::string playing_;
};

}  // namespace mageborn::engine
