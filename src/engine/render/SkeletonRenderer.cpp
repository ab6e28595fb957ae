/*
 * Turns the skeleton's current pose into textured quads and remembers the world box they covered.
 * Draw moves the skeleton to the object's position, collects its draw items, and fetches textures
 * through a cache keyed by image name, which the preload methods fill ahead of time. WorldBounds
 * then answers from the box the last Draw stored.
 */
#include "engine/render/SkeletonRenderer.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonDrawItem.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"

namespace mageborn::engine {

const Texture& SkeletonRenderer::TextureFor(Renderer& renderer, const std::string& image) {
  // The result of a load is cached even if it failed, so a missing image is not requested again on
  // later frames.
  auto it = textures_.find(image);
  if (it == textures_.end()) it = textures_.emplace(image, renderer.LoadTexture(imagePrefix + image)).first;
  return it->second;
}

void SkeletonRenderer::Preload(Renderer& renderer) {
  if (skeleton_) PreloadImages(renderer, skeleton_->Data());
}

void SkeletonRenderer::PreloadImages(Renderer& renderer, const SkeletonData& data) {
  for (const Skin& skin : data.skins) {
    for (const auto& [slot, attachments] : skin.slots) {
      for (const auto& [name, attachment] : attachments) {
        if (!attachment.image.empty()) TextureFor(renderer, attachment.image);
      }
    }
  }
}

void SkeletonRenderer::Draw(Renderer& renderer, const Camera2D& camera) {
  if (!skeleton_) return;
  skeleton_->position = transform().position();
  skeleton_->UpdateWorldTransform();
  const std::vector<SkeletonDrawItem> items = skeleton_->DrawItems();
  // Inverted limits that the first corner replaces; with no items they stay inverted, so
  // hasBounds_ keeps that box from being used.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // Picture corners in the order Corners() gives them: bottom-left, bottom-right, top-right,
  // top-left; texture rows run top-down.
  static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const SkeletonDrawItem& item : items) {
    const Texture& texture = TextureFor(renderer, item.image);
    const auto corners = item.Corners();
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      const Vec2 w = corners[static_cast<size_t>(i)];
      x0 = std::min(x0, w.x);
      y0 = std::min(y0, w.y);
      x1 = std::max(x1, w.x);
      y1 = std::max(y1, w.y);
      v[i] = {camera.WorldToScreen(w), item.color, kUv[i]};
    }
    // An item without a texture is skipped here, but its corners already count towards the bounds.
    if (texture) renderer.DrawGeometry(texture, v, kQuad);
  }
  hasBounds_ = !items.empty();
  if (hasBounds_) bounds_ = {x0, y0, x1 - x0, y1 - y0};
}

bool SkeletonRenderer::WorldBounds(Rect& out) const {
  // Bounds come from the last drawn pose; until then, always draw.
  if (!hasBounds_) return false;
  const Vec2 p = transform().position();
  // skeleton_->position still holds where Draw last put it, so the stored box follows later
  // movement: drawn at x 10 and now at 12, it shifts by 2.
  const Vec2 offset = p - skeleton_->position;
  out = {bounds_.x + offset.x, bounds_.y + offset.y, bounds_.width, bounds_.height};
  return true;
}

}  // namespace mageborn::engine
