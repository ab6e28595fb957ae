/*
 * Poses a skeleton at one moment and paints it onto a canvas from the pictures held by the sink.
 */
#include <map>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/art/ArtContent.h"

namespace mageborn::engine::art {

void DrawSkeleton(const AssetSink& sink, const SkeletonData& data, const std::string& skin,
                  const std::string& animation, float time, Canvas& into, Vec2 originPx, float ppu, Color tint) {
  // Keys drop the 7 characters of "images/", because attachments store names without it. The
  // values point to the sink's canvases, not to copies.
  std::map<std::string, const Canvas*> images;
  for (const auto& p : sink.Pictures())
    if (p.name.rfind("images/", 0) == 0) images[p.name.substr(7)] = &p.canvas;
  auto shared = std::make_shared<SkeletonData>(data);
  Skeleton sk(shared);
  sk.SetSkin(skin);
  sk.tint = tint;
  AnimationState state(*shared);
  if (!animation.empty() && state.SetAnimation(0, animation, true)) state.Update(time);
  // Apply sets the pose that UpdateWorldTransform then turns into world matrices, so both must run
  // before the draw items are read.
  state.Apply(sk);
  sk.UpdateWorldTransform();
  // World is y up in units; the canvas is y down in pixels.
  Affine2 worldToPx{ppu, 0, 0, -ppu, originPx.x, originPx.y};
  for (const SkeletonDrawItem& item : sk.DrawItems()) {
    auto it = images.find(item.image);
    if (it == images.end()) continue;
    const Canvas& img = *it->second;
    float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    // Image pixels -> unit square (v up) -> world -> canvas.
    Affine2 pxToUnit{1 / w, 0, 0, -1 / h, 0, 1};
    // The matrices apply from right to left. In a 100 by 90 image, pixel (0, 0) becomes (0, 1) and
    // (100, 90) becomes (1, 0).
    into.Draw(img, worldToPx * item.world * pxToUnit, item.color);
  }
}

}  // namespace mageborn::engine::art
