/*
 * Collects a skeleton step by step in one SkeletonData and writes its pictures and JSON to the
 * sink. Bone and slot names are turned into indices at the moment of the call, so whatever a call
 * refers to must already have been added; otherwise it throws std::logic_error. Skins and
 * animations are instead created on first use. Part sends its picture out at once, while the
 * skeleton itself is written only by Finish.
 */
#include "engine/art/RigBuilder.h"

#include <stdexcept>

namespace mageborn::engine::art {

void RigBuilder::Bone(const std::string& name, const std::string& parent, Vec2 pos, float rotation) {
  BoneData b;
  b.name = name;
  // An empty parent marks a root and is stored as -1, the one case where a negative index is
  // accepted.
  b.parent = parent.empty() ? -1 : data_.FindBone(parent);
  if (!parent.empty() && b.parent < 0) throw std::logic_error("rig " + data_.name + ": no bone " + parent);
  b.position = pos;
  b.rotation = rotation;
  data_.bones.push_back(std::move(b));
}

void RigBuilder::Slot(const std::string& name, const std::string& bone, const std::string& attachment) {
  SlotData s;
  s.name = name;
  s.bone = data_.FindBone(bone);
  if (s.bone < 0) throw std::logic_error("rig " + data_.name + ": no bone " + bone);
  s.attachment = attachment;
  data_.slots.push_back(std::move(s));
}

// The reference points into a vector, so use it before another call can add a skin and move the
// elements.
Skin& RigBuilder::SkinNamed(const std::string& name) {
  for (Skin& s : data_.skins)
    if (s.name == name) return s;
  data_.skins.push_back(Skin{name, {}});
  return data_.skins.back();
}

void RigBuilder::EnsureSkin(const std::string& skin) { SkinNamed(skin); }

void RigBuilder::Part(const std::string& skin, const std::string& slot, const std::string& attachment,
                      const std::string& image, const Canvas& canvas, Vec2 pivotPx, Vec2 offset, float rotation) {
  // DrawSkeleton strips the same "images/" prefix to match pictures with attachments, so the two
  // must stay in step.
  sink_.Png("images/" + image, canvas);
  Attachment a;
  a.image = image;
  a.offset = offset;
  a.rotation = rotation;
  // A 100 by 90 canvas at 128 pixels per unit becomes about 0.78 by 0.70 units. With pivotPx (50,
  // 84) the pivot below is (0.5, 1 - 84 / 90), about (0.5, 0.067).
  a.size = {static_cast<float>(canvas.Width()) / ppu_, static_cast<float>(canvas.Height()) / ppu_};
  // Canvas y runs down; attachment pivots are measured from the bottom.
  a.pivot = {pivotPx.x / static_cast<float>(canvas.Width()), 1.0f - pivotPx.y / static_cast<float>(canvas.Height())};
  SkinNamed(skin).slots[slot][attachment] = a;
}

void RigBuilder::Reuse(const std::string& skin, const std::string& slot, const std::string& attachment,
                       const std::string& fromSlot) {
  const Attachment* a = SkinNamed(skin).Find(fromSlot, attachment);
  if (!a) throw std::logic_error("rig " + data_.name + ": nothing to reuse at " + slot);
  // Copied by value first, because slots[slot] below may insert an entry into the container the
  // pointer leads into.
  Attachment copy = *a;
  SkinNamed(skin).slots[slot][attachment] = copy;
}

Animation& RigBuilder::Anim(const std::string& name) {
  for (Animation& a : data_.animations)
    if (a.name == name) return a;
  data_.animations.push_back(Animation{});
  data_.animations.back().name = name;
  return data_.animations.back();
}

void RigBuilder::Keys(const std::string& anim, const std::string& bone, BoneProperty p,
                      std::initializer_list<Key> keys) {
  // The bone is resolved before Anim runs, so a wrong name throws without leaving an empty
  // animation behind.
  BoneTimeline tl;
  tl.bone = data_.FindBone(bone);
  if (tl.bone < 0) throw std::logic_error("rig " + data_.name + ": no bone " + bone);
  tl.property = p;
  // Only Scale replaces a y of 0 by x: {0.5f, 1.2f} becomes 1.2 on both axes. A scale key
  // therefore cannot flatten y to exactly 0, while a Translate key keeps its 0.
  for (const Key& k : keys)
    tl.keys.push_back({k.t, k.x, p == BoneProperty::Scale && keys.size() && k.y == 0 ? k.x : k.y,
                       k.stepped ? Curve::Stepped : Curve::Linear});
  Animation& a = Anim(anim);
  a.bones.push_back(std::move(tl));
  a.duration = std::max(a.duration, a.LastKeyTime());
}

void RigBuilder::Rotate(const std::string& anim, const std::string& bone, std::initializer_list<Key> keys) {
  Keys(anim, bone, BoneProperty::Rotate, keys);
}
void RigBuilder::Translate(const std::string& anim, const std::string& bone, std::initializer_list<Key> keys) {
  Keys(anim, bone, BoneProperty::Translate, keys);
}
// A scale key with y left at 0 scales both axes by x.
void RigBuilder::Scale(const std::string& anim, const std::string& bone, std::initializer_list<Key> keys) {
  Keys(anim, bone, BoneProperty::Scale, keys);
}

void RigBuilder::Tint(const std::string& anim, const std::string& slot,
                      std::initializer_list<std::pair<float, Color>> keys) {
  ColorTimeline tl;
  tl.slot = data_.FindSlot(slot);
  if (tl.slot < 0) throw std::logic_error("rig " + data_.name + ": no slot " + slot);
  for (const auto& [t, c] : keys) tl.keys.push_back({t, c, Curve::Linear});
  Animation& a = Anim(anim);
  a.colors.push_back(std::move(tl));
  a.duration = std::max(a.duration, a.LastKeyTime());
}

// Replaces the length outright, but a later key call raises it again if the last key lies beyond
// it, so a shorter length has to be set after the keys.
void RigBuilder::Duration(const std::string& anim, float seconds) { Anim(anim).duration = seconds; }

SkeletonData RigBuilder::Finish() {
  sink_.Text("skeletons/" + data_.name + ".json", data_.ToJson());
  return data_;
}

}  // namespace mageborn::engine::art
