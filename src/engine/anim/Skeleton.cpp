/*
 * Holds one pose of shared skeleton data and turns it into world matrices and draw items. Local
 * bone and slot values are written first, by the setup pose or an animation; then
 * UpdateWorldTransform derives the matrices, and the world queries and DrawItems read them as
 * stored. Bones and slots run parallel to the lists in the data, so an index looked up there is
 * used here directly. The current skin is a pointer into that data, which the shared pointer keeps
 * alive.
 */
#include "engine/anim/Skeleton.h"

#include <cassert>

namespace mageborn::engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  assert(data_);
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  drawOrder_.resize(data_->slots.size());
  for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
  skin_ = data_->DefaultSkin();
  if (skin_) skinName_ = skin_->name;
  // Posing and updating here gives a new instance valid matrices, but a later change of position,
  // scale or flip needs another UpdateWorldTransform.
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    bones_[i].position = b.position;
    bones_[i].rotation = b.rotation;
    bones_[i].scale = b.scale;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].attachment = data_->slots[i].attachment;
    slots_[i].color = data_->slots[i].color;
  }
  // Undoes any order set through DrawOrder(). AnimationState::Apply resets the pose on every call,
  // so a custom order has to be set again after it.
  for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
}

bool Skeleton::SetSkin(const std::string& skinName) {
  const Skin* skin = data_->FindSkin(skinName);
  if (!skin) return false;
  // The slots keep their attachment names; GetAttachment looks the same names up in the new skin.
  skin_ = skin;
  skinName_ = skin->name;
  return true;
}

const Attachment* Skeleton::GetAttachment(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
  const std::string& name = slots_[static_cast<size_t>(slot)].attachment;
  if (name.empty()) return nullptr;
  const std::string& slotName = data_->slots[static_cast<size_t>(slot)].name;
  if (skin_) {
    if (const Attachment* a = skin_->Find(slotName, name)) return a;
  }
  const Skin* fallback = data_->DefaultSkin();
  // The default skin is not searched twice when it is also the current one.
  return fallback && fallback != skin_ ? fallback->Find(slotName, name) : nullptr;
}

void Skeleton::UpdateWorldTransform() {
  // Flipping is a negated scale, so it mirrors the whole skeleton around its position: scale 2
  // with flipX becomes -2.
  Vec2 rootScale{flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y};
  Affine2 root = Affine2::FromTRS(position, 0, rootScale);
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    Affine2 local = Affine2::FromTRS(bone.position, bone.rotation, bone.scale);
    int parent = data_->bones[i].parent;
    // Parents come first in the data, so their world transform is already current.
    const Affine2& parentWorld = parent >= 0 ? bones_[static_cast<size_t>(parent)].world : root;
    // The parent stands on the left so that a point goes through the bone's local transform first
    // and then the parent's. The other order would turn and scale the bone around the wrong
    // origin.
    bone.world = parentWorld * local;
  }
}

Skeleton::Bone* Skeleton::FindBone(const std::string& name) {
  int i = data_->FindBone(name);
  return i >= 0 ? &bones_[static_cast<size_t>(i)] : nullptr;
}

std::optional<Vec2> Skeleton::BoneWorldPosition(const std::string& name) const {
  int i = data_->FindBone(name);
  if (i < 0) return std::nullopt;
  return bones_[static_cast<size_t>(i)].world.Translation();
}

std::optional<float> Skeleton::BoneWorldRotation(const std::string& name) const {
  int i = data_->FindBone(name);
  if (i < 0) return std::nullopt;
  return bones_[static_cast<size_t>(i)].world.RotationDeg();
}

std::vector<SkeletonDrawItem> Skeleton::DrawItems() const {
  std::vector<SkeletonDrawItem> items;
  items.reserve(drawOrder_.size());
  int order = 0;
  for (int slotIndex : drawOrder_) {
    const Attachment* att = GetAttachment(slotIndex);
    if (!att) continue;
    const SlotData& slotData = data_->slots[static_cast<size_t>(slotIndex)];
    Color color = tint * slots_[static_cast<size_t>(slotIndex)].color;
    if (color.a <= 0.0f) continue;
    const Affine2& bone = bones_[static_cast<size_t>(slotData.bone)].world;
    // Unit square -> image rect around its pivot -> attachment placement -> bone -> world.
    Affine2 place = Affine2::FromTRS(att->offset, att->rotation, {1, 1});
    // Maps the unit square so that the pivot lands on the origin. Size 40 by 20 with pivot 0.5,
    // 0.5 sends (0, 0) to (-20, -10) and (1, 1) to (20, 10).
    Affine2 rect{att->size.x, 0, 0, att->size.y, -att->pivot.x * att->size.x, -att->pivot.y * att->size.y};
    SkeletonDrawItem item;
    item.image = att->image;
    item.slot = slotData.name;
    item.world = bone * place * rect;
    // Leaves out `rect`, so the translation is the pivot point itself and the scale does not
    // already contain the image size.
    Affine2 pivotWorld = bone * place;
    item.position = pivotWorld.Translation();
    item.rotation = pivotWorld.RotationDeg();
    Vec2 s = pivotWorld.Scale();
    // Scale() puts the sign of a mirror on y, so a mirrored item gets a negative height when its
    // attachment height is positive.
    item.size = {att->size.x * s.x, att->size.y * s.y};
    item.pivot = att->pivot;
    item.color = color;
    // Counts only the items kept, so hidden slots leave no gaps in the numbering.
    item.drawOrder = order++;
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace mageborn::engine
