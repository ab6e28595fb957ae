#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

// Setup pose of one bone. Bones are stored parents first, so one forward pass poses them all.
struct BoneData {
  std::string name;
  int parent = -1;     // index into SkeletonData::bones, -1 for a root
  Vec2 position;       // relative to the parent, world units
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

// An image placed on a bone. The image's pivot (0..1 of its size, from its bottom-left) sits at
// `offset` in bone space.
struct Attachment {
  std::string image;
  Vec2 offset;
  float rotation = 0;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment name, empty for none
  Color color = Color::White();
};

// Named attachments per slot. Swapping the skin swaps every slot's image at once (costumes).
struct Skin {
  std::string name;
  std::map<std::string, std::map<std::string, Attachment>> slots;  // slot -> attachment name -> it

  const Attachment* Find(const std::string& slot, const std::string& attachment) const;
};

class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // setup draw order, back to front
  std::vector<Skin> skins;
  std::vector<Animation> animations;

  int FindBone(const std::string& boneName) const;
  int FindSlot(const std::string& slotName) const;
  const Skin* FindSkin(const std::string& skinName) const;
  const Animation* FindAnimation(const std::string& animationName) const;
  // The skin consulted when the current one lacks an attachment ("default" when present).
  const Skin* DefaultSkin() const { return FindSkin("default"); }

  // Reads our JSON format (docs/skeleton-format.md). Throws std::runtime_error naming what is
  // wrong, so a broken asset stops loading with a clear message.
  static SkeletonData Parse(const std::string& json);
  static SkeletonData LoadFile(const std::string& path);
  // Writes the same format back; Parse(ToJson()) gives an equal skeleton.
  std::string ToJson() const;
};

}  // namespace mageborn::engine
