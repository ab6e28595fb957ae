#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace mageborn::engine {

class Skeleton;
struct SkeletonDrawItem;

// Draws a posed skeleton: each draw item's image as a textured quad through the item's own
// placement, so rotation, scale, skew and mirroring all survive. The skeleton is placed at the
// object's position each frame; animation (posing) is someone else's job.
class SkeletonRenderer : public Drawable {
 public:
  SkeletonRenderer() = default;
  explicit SkeletonRenderer(std::shared_ptr<Skeleton> skeleton) : skeleton_(std::move(skeleton)) {}

  void SetSkeleton(std::shared_ptr<Skeleton> skeleton) { skeleton_ = std::move(skeleton); }
  Skeleton* skeleton() const { return skeleton_.get(); }
  // Prepended to each image name to form the texture's resource path
  // ("mage/robe_0" -> "images/mage/robe_0").
  std::string imagePrefix = "images/";

  void Draw(Renderer& renderer, const Camera2D& camera) override;
  bool WorldBounds(Rect& out) const override;

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::unordered_map<std::string, Texture> textures_;
  Rect bounds_;
  bool hasBounds_ = false;
};

}  // namespace mageborn::engine
