#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonDrawItem.h"

namespace mageborn::engine {

// A posable instance of shared skeleton data: the current pose, skin, tint and placement.
class Skeleton {
 public:
  struct Bone {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Affine2 world;  // valid after UpdateWorldTransform
  };
  struct Slot {
    std::string attachment;
    Color color = Color::White();
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  // Slot indices back to front; starts as the data's slot order.
  std::vector<int>& DrawOrder() { return drawOrder_; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // Switches the costume. False (and nothing changes) for an unknown skin name.
  bool SetSkin(const std::string& skinName);
  const std::string& SkinName() const { return skinName_; }
  // The attachment a slot shows now: the current skin first, then the default skin.
  const Attachment* GetAttachment(int slot) const;

  // Placement of the whole skeleton in the world.
  Vec2 position;
  Vec2 scale{1, 1};
  bool flipX = false;
  bool flipY = false;
  Color tint = Color::White();  // multiplies every slot colour

  void UpdateWorldTransform();

  Bone* FindBone(const std::string& name);
  // World position / rotation of a bone by name, as of the last UpdateWorldTransform.
  std::optional<Vec2> BoneWorldPosition(const std::string& name) const;
  std::optional<float> BoneWorldRotation(const std::string& name) const;

  // What to draw for the current pose (call UpdateWorldTransform first). Hidden slots and
  // fully transparent ones are left out.
  std::vector<SkeletonDrawItem> DrawItems() const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  std::string skinName_;
  const Skin* skin_ = nullptr;
};

}  // namespace mageborn::engine
