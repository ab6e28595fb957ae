#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn::engine {

class Skeleton;

enum class Curve { Linear, Stepped };

// One key of a bone timeline: rotate uses x only, translate and scale use x and y.
struct BoneKey {
  float time = 0;
  float x = 0, y = 0;
  Curve curve = Curve::Linear;  // how the value goes from this key to the next
};

enum class BoneProperty { Rotate, Translate, Scale };

// Rotate and translate keys are offsets added to the setup pose; scale keys multiply it.
struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  std::vector<BoneKey> keys;
};

struct AttachmentKey {
  float time = 0;
  std::string attachment;  // empty hides the slot
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct ColorKey {
  float time = 0;
  Color color;
  Curve curve = Curve::Linear;
};

struct ColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline> colors;

  // Poses the skeleton at `time` (already wrapped by the caller). Only the bones and slots this
  // animation keys are touched, so a later track can override an earlier one part by part.
  void Apply(Skeleton& skeleton, float time) const;
  // Longest key time over all timelines; what the parser uses when no duration is given.
  float LastKeyTime() const;

  // Value of a keyed channel at `time`: clamps before the first and after the last key.
  static Vec2 Sample(const std::vector<BoneKey>& keys, float time);
  static Color Sample(const std::vector<ColorKey>& keys, float time);
};

}  // namespace mageborn::engine
