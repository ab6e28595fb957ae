/*
 * Evaluates keyed timelines at one point in time and writes the results into a skeleton's bones
 * and slots. Sampling clamps outside the keyed range; inside it, the pair of keys around the time
 * is found by binary search, so keys must be sorted, and blended by a fraction that depends on the
 * earlier key's curve. Bone values combine with the setup pose from the data, not with the current
 * pose, so applying the same time twice gives the same result. World transforms are left as they
 * were.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace mageborn::engine {
namespace {

// Index of the last key at or before `time`; keys are sorted by time.
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
  // upper_bound finds the first key later than `time`, and the one before it is the answer. For
  // keys at 0, 1, 1, 2 and time 1 that is index 2, so the last of several keys with equal times
  // wins.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

template <typename Key>
float Fraction(const Key& a, const Key& b, float time) {
  // A stepped key holds its own value until the next key is reached.
  if (a.curve == Curve::Stepped) return 0.0f;
  float span = b.time - a.time;
  // Keys at 1 and 3 give 0.25 at time 1.5. Without the check, two keys at the same time would
  // divide by zero.
  return span > 0 ? mathf::Clamp01((time - a.time) / span) : 1.0f;
}

}  // namespace

Vec2 Animation::Sample(const std::vector<BoneKey>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return {keys.front().x, keys.front().y};
  size_t i = KeyBefore(keys, time);
  if (i + 1 >= keys.size()) return {keys.back().x, keys.back().y};
  const BoneKey& a = keys[i];
  const BoneKey& b = keys[i + 1];
  float t = Fraction(a, b, time);
  return {mathf::Lerp(a.x, b.x, t), mathf::Lerp(a.y, b.y, t)};
}

Color Animation::Sample(const std::vector<ColorKey>& keys, float time) {
  if (keys.empty()) return Color::White();
  if (time <= keys.front().time) return keys.front().color;
  size_t i = KeyBefore(keys, time);
  if (i + 1 >= keys.size()) return keys.back().color;
  return Color::Lerp(keys[i].color, keys[i + 1].color, Fraction(keys[i], keys[i + 1], time));
}

void Animation::Apply(Skeleton& skeleton, float time) const {
  const SkeletonData& data = skeleton.Data();
  auto& bones = skeleton.Bones();
  for (const BoneTimeline& tl : this->bones) {
    // Timelines without keys are skipped so that the default from Sample never replaces the setup
    // value.
    if (tl.keys.empty() || tl.bone < 0 || tl.bone >= static_cast<int>(bones.size())) continue;
    const BoneData& setup = data.bones[static_cast<size_t>(tl.bone)];
    Skeleton::Bone& bone = bones[static_cast<size_t>(tl.bone)];
    Vec2 v = Sample(tl.keys, time);
    switch (tl.property) {
      case BoneProperty::Rotate:
        // A setup rotation of 30 and a sampled offset of 15 give 45, whatever an earlier track
        // left in the bone.
        bone.rotation = setup.rotation + v.x;
        break;
      case BoneProperty::Translate:
        bone.position = setup.position + v;
        break;
      case BoneProperty::Scale:
        bone.scale = {setup.scale.x * v.x, setup.scale.y * v.y};
        break;
    }
  }
  auto& slots = skeleton.Slots();
  for (const AttachmentTimeline& tl : attachments) {
    if (tl.keys.empty() || tl.slot < 0 || tl.slot >= static_cast<int>(slots.size())) continue;
    // Before the first key the slot keeps its setup attachment.
    if (time < tl.keys.front().time) continue;
    // Names cannot be blended, so the latest key reached holds until the next one.
    slots[static_cast<size_t>(tl.slot)].attachment = tl.keys[KeyBefore(tl.keys, time)].attachment;
  }
  for (const ColorTimeline& tl : colors) {
    if (tl.keys.empty() || tl.slot < 0 || tl.slot >= static_cast<int>(slots.size())) continue;
    // The sampled colour replaces the setup colour, and it does so even before the first key,
    // unlike the attachments above.
    slots[static_cast<size_t>(tl.slot)].color = Sample(tl.keys, time);
  }
}

float Animation::LastKeyTime() const {
  // Stays 0 when there are no keys. Only the last key of each timeline is read, which relies on
  // the sort order.
  float last = 0;
  for (const auto& tl : bones)
    if (!tl.keys.empty()) last = std::max(last, tl.keys.back().time);
  for (const auto& tl : attachments)
    if (!tl.keys.empty()) last = std::max(last, tl.keys.back().time);
  for (const auto& tl : colors)
    if (!tl.keys.empty()) last = std::max(last, tl.keys.back().time);
  return last;
}

}  // namespace mageborn::engine
