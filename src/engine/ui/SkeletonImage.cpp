/*
 * Plays a skeleton's animation and draws the result as textured quads placed in a widget's rect.
 * Update advances the animation and refreshes the bones' world transforms; Draw then has
 * CollectQuads flatten the pose and the bone pictures into quads in skeleton units, and maps those
 * to the canvas by one scale and one base point. When fitting, that mapping comes from bounds
 * measured once on the setup pose and kept until measured_ is cleared. Textures are cached by
 * path, and Preload fills the same cache ahead of the first draw.
 */
#include "engine/ui/SkeletonImage.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace mageborn::engine {

namespace {

// A rect with neither width nor height stands for "nothing yet", so a default Rect can start the
// running union. A flat rect with just one side at zero still counts.
Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0 && a.height <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

Vec2 Normalized(Vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // A bone scaled to nothing has no direction; the zero vector avoids a division by zero and
  // collapses the picture.
  return length > 1e-6f ? Vec2{v.x / length, v.y / length} : Vec2{0, 0};
}

}  // namespace

SkeletonImage::SkeletonImage() { raycastTarget = false; }
// Defined here because the unique_ptr needs the complete AnimationState type to delete it.
SkeletonImage::~SkeletonImage() = default;

void SkeletonImage::SetSkeleton(std::shared_ptr<const SkeletonData> data, const std::string& skin) {
  // The same character again (a board reloaded) keeps its pose and animation going.
  if (skeleton_ && data && data.get() == &skeleton_->Data() && skin == skinAsked_) return;
  // Keeps the name asked for, not the fallback used below, so repeating a request for a missing
  // skin still counts as the same one.
  skinAsked_ = skin;
  animation_.reset();
  skeleton_.reset();
  measured_ = false;
  drawnBounds_ = {};
  if (!data) return;
  skeleton_ = std::make_shared<Skeleton>(std::move(data));
  if (!skeleton_->SetSkin(skin)) skeleton_->SetSkin("default");
  skeleton_->SetToSetupPose();
  skeleton_->UpdateWorldTransform();
  // Takes the data from the skeleton, since the parameter has been moved from by now.
  animation_ = std::make_unique<AnimationState>(skeleton_->Data());
}

bool SkeletonImage::SetAnimation(const std::string& name, bool loop) {
  // Only a loop asked for over the same loop is left alone; a one-shot starts again each time.
  if (const AnimationState::TrackEntry* playing = animation_ ? animation_->Current(0) : nullptr;
      playing != nullptr && loop && playing->loop && animation_->CurrentName(0) == name) {
    return true;
  }
  if (!animation_ || animation_->SetAnimation(0, name, loop) == nullptr) return false;
  // Posing at once means a draw before the next Update already shows the new animation.
  animation_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  return true;
}

std::string SkeletonImage::CurrentAnimation() const { return animation_ ? animation_->CurrentName(0) : ""; }

void SkeletonImage::SetBonePictures(std::vector<BonePicture> pictures) {
  bonePictures_ = std::move(pictures);
  // The pictures are part of the fitted bounds, so those must be measured again.
  measured_ = false;
}

void SkeletonImage::Update() {
  if (!animation_ || animation_->Current(0) == nullptr) return;
  animation_->Update(time().unscaledDeltaTime());
  animation_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

const Texture& SkeletonImage::TextureFor(Renderer& renderer, const std::string& path) {
  auto it = textures_.find(path);
  // Whatever the load returns is kept, even an empty texture, so a path is loaded once. References
  // into the map stay valid when later inserts grow it.
  if (it == textures_.end()) it = textures_.emplace(path, renderer.LoadTexture(path)).first;
  return it->second;
}

void SkeletonImage::CollectQuads(Renderer& renderer, const Skeleton& pose, std::vector<Quad>& out) {
  // Order in the list is draw order: the skeleton's items first, then the held pictures over them.
  out.clear();
  for (const SkeletonDrawItem& item : pose.DrawItems()) {
    const auto corners = item.Corners();
    out.push_back(
        {{corners[0], corners[1], corners[2], corners[3]}, {0, 0, 1, 1}, imagePrefix + item.image, item.color});
  }
  for (const BonePicture& held : bonePictures_) {
    const int bone = pose.Data().FindBone(held.bone);
    if (bone < 0 || held.sprite.texture.empty() || held.sprite.pixelsPerUnit <= 0) continue;
    const Texture& texture = TextureFor(renderer, held.sprite.texture);
    if (!texture) continue;
    // A source without a size means the whole texture.
    const Rect source = held.sprite.source.width > 0 && held.sprite.source.height > 0
                            ? held.sprite.source
                            : Rect{0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    const Affine2& world = pose.Bones()[static_cast<size_t>(bone)].world;
    // The bone's turn and mirror without its scale.
    const Vec2 across = Normalized(world.ApplyVector({1, 0}));
    const Vec2 up = Normalized(world.ApplyVector({0, 1}));
    // Pixels become skeleton units: 200 pixels at 100 per unit are 2 units wide, and a pivot.x of
    // 0.5 puts the left edge at -1, centring the picture on the bone.
    const float w = source.width / held.sprite.pixelsPerUnit;
    const float h = source.height / held.sprite.pixelsPerUnit;
    const float left = -held.sprite.pivot.x * w;
    const float bottom = -held.sprite.pivot.y * h;
    auto at = [&](float x, float y) { return world.Translation() + across * x + up * y; };
    const float tw = static_cast<float>(texture.width);
    const float th = static_cast<float>(texture.height);
    out.push_back({{at(left, bottom), at(left + w, bottom), at(left + w, bottom + h), at(left, bottom + h)},
                   {source.x / tw, source.y / th, source.width / tw, source.height / th},
                   held.sprite.texture,
                   Color::White()});
  }
}

void SkeletonImage::Draw(UiDrawContext& context) {
  drawnBounds_ = {};
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || !skeleton_) return;
  Renderer& renderer = context.renderer();
  if (!measured_) {
    // Fitting goes by the setup pose, so an animation never makes the character jump in size.
    Skeleton setup = *skeleton_;
    setup.SetToSetupPose();
    setup.UpdateWorldTransform();
    // Borrows quads_ as scratch space; the current pose refills it before drawing. The setup pose
    // is a copy, so the playing one is not disturbed.
    CollectQuads(renderer, setup, quads_);
    setupBounds_ = {};
    for (const Quad& q : quads_) setupBounds_ = Union(setupBounds_, Rect::Enclosing(q.corners, 4));
    measured_ = true;
  }
  const Rect rect = rt->drawnRect();
  float unit = unitSize;
  Vec2 base{rect.x + origin.x * rect.width, rect.y + origin.y * rect.height};
  if (fitToRect && setupBounds_.width > 0 && setupBounds_.height > 0) {
    const float w = std::max(0.0f, rect.width - 2 * fitMargin);
    const float h = std::max(0.0f, rect.height - 2 * fitMargin);
    // The tighter axis decides: bounds of 2 by 4 units in a 300 by 300 rect with a margin of 10
    // give min(280 / 2, 280 / 4) = 70 canvas units per skeleton unit.
    unit = std::min(w / setupBounds_.width, h / setupBounds_.height);
    // The base is where the skeleton's origin lands, so the bounds' own centre and bottom are
    // subtracted to put the drawing, not the origin, at the middle and on the margin.
    base = {rect.x + rect.width * 0.5f - (setupBounds_.x + setupBounds_.width * 0.5f) * unit,
            rect.y + fitMargin - setupBounds_.y * unit};
  }
  const Color tint = drawColor(context.alpha());
  if (tint.a <= 0.001f) return;
  CollectQuads(renderer, *skeleton_, quads_);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (const Quad& q : quads_) {
    const Texture& texture = TextureFor(renderer, q.texture);
    Vec2 canvas[4];
    Vertex v[4];
    // Corners start at the bottom-left but v runs down the texture, so the bottom corners take
    // yMax.
    const Vec2 uv[4] = {{q.uv.x, q.uv.yMax()}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.xMax(), q.uv.y}, {q.uv.x, q.uv.y}};
    for (int i = 0; i < 4; ++i) {
      canvas[i] = base + q.corners[i] * unit;
      v[i] = {context.ToOutput(canvas[i]), q.color * tint, uv[i]};
    }
    // Counted before the texture check, so a quad whose texture is empty still widens the bounds.
    drawnBounds_ = Union(drawnBounds_, Rect::Enclosing(canvas, 4));
    if (texture) renderer.DrawGeometry(texture, v, kQuad);
  }
}

void SkeletonImage::Preload(Renderer& renderer, float /*scale*/) {
  if (!skeleton_) return;
  // Goes through each skin, not just the one shown, so a later skin change finds its images
  // loaded. The key must be built as in CollectQuads, so changing imagePrefix afterwards makes
  // these entries useless.
  for (const Skin& skin : skeleton_->Data().skins) {
    for (const auto& [slot, attachments] : skin.slots) {
      for (const auto& [name, attachment] : attachments) {
        if (!attachment.image.empty()) TextureFor(renderer, imagePrefix + attachment.image);
      }
    }
  }
  for (const BonePicture& held : bonePictures_) {
    if (!held.sprite.texture.empty()) TextureFor(renderer, held.sprite.texture);
  }
}

}  // namespace mageborn::engine
