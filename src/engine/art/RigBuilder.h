#pragma once

#include <initializer_list>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/art/AssetSink.h"

namespace mageborn::engine::art {

// Builds a skeleton from painted part pictures: each part is written as a PNG and becomes an
// attachment whose world size follows from the pixels-per-unit.
class RigBuilder {
 public:
  RigBuilder(AssetSink& sink, std::string name, float pixelsPerUnit) : sink_(sink), ppu_(pixelsPerUnit) {
    data_.name = std::move(name);
  }

  void Bone(const std::string& name, const std::string& parent, Vec2 pos, float rotation = 0);
  // A slot in draw order (call back to front).
  void Slot(const std::string& name, const std::string& bone, const std::string& attachment);
  // Writes `canvas` as images/<image>.png and attaches it in `skin`; `pivotPx` is the canvas
  // point that sits on the bone at `offset` (world units).
  void Part(const std::string& skin, const std::string& slot, const std::string& attachment, const std::string& image,
            const Canvas& canvas, Vec2 pivotPx, Vec2 offset = {}, float rotation = 0);
  // Gives `slot` the same picture as `fromSlot` has in this skin (left and right feet).
  void Reuse(const std::string& skin, const std::string& slot, const std::string& attachment,
             const std::string& fromSlot);
  void EnsureSkin(const std::string& skin);

  struct Key {
    float t, x, y = 0;
    bool stepped = false;
  };
  void Rotate(const std::string& anim, const std::string& bone, std::initializer_list<Key> keys);
  void Translate(const std::string& anim, const std::string& bone, std::initializer_list<Key> keys);
  void Scale(const std::string& anim, const std::string& bone, std::initializer_list<Key> keys);
  void Tint(const std::string& anim, const std::string& slot, std::initializer_list<std::pair<float, Color>> keys);
  void Duration(const std::string& anim, float seconds);

  // Writes skeletons/<name>.json and returns the data (for previews).
  SkeletonData Finish();

 private:
  Skin& SkinNamed(const std::string& name);
  Animation& Anim(const std::string& name);
  void Keys(const std::string& anim, const std::string& bone, BoneProperty p, std::initializer_list<Key> keys);

  AssetSink& sink_;
  float ppu_;
  SkeletonData data_;
};

}  // namespace mageborn::engine::art
