#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace mageborn::engine {

class Skeleton;
class SkeletonData;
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
  // Every image of every skin, not only the pose's: a hit flashes a monster in another skin, and
  // an attack shows attachments the idle pose hides.
  void Preload(Renderer& renderer) override;
  // The same for skeleton data this renderer is about to be given (a pooled copy sets its
  // skeleton up only when it first wakes).
  void PreloadImages(Renderer& renderer, const SkeletonData& data);

 private:
  const Texture& TextureFor(Renderer& renderer, const std::string& image);

  std::shared_ptr<Skeleton> skeleton_;
  std::unordered_map<std::string, Texture> textures_;
  Rect bounds_;
  bool hasBounds_ = false;
};

}  // namespace mageborn::engine
