#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/art/Canvas.h"

namespace mageborn::engine::art {

// A skeleton generated into a sink, posed later for its icons and the contact sheet.
struct GeneratedRig {
  std::string name;
  SkeletonData data;
};

// Writes generated files under the asset folder and remembers the pictures and skeletons for
// the icons and the contact sheet. Names are relative and without extension, e.g. "images/mage/head".
class AssetSink {
 public:
  explicit AssetSink(std::string root) : root_(std::move(root)) {}

  void Png(const std::string& name, const Canvas& canvas);
  void Text(const std::string& name, const std::string& text);  // name with extension
  void Wav(const std::string& name, const std::vector<float>& samples, int rate);

  const std::string& Root() const { return root_; }
  struct Picture {
    std::string name;
    Canvas canvas;
  };
  const std::vector<Picture>& Pictures() const { return pictures_; }
  int FileCount() const { return files_; }

  void Rig(std::string name, SkeletonData data) { rigs_.push_back({std::move(name), std::move(data)}); }
  const std::vector<GeneratedRig>& Rigs() const { return rigs_; }

 private:
  std::string PathFor(const std::string& name) const;
  std::string root_;
  std::vector<Picture> pictures_;
  std::vector<GeneratedRig> rigs_;
  int files_ = 0;
};

}  // namespace mageborn::engine::art
