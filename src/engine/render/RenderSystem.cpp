/*
 * Keeps one scene's drawables, cameras and overlays, and puts the drawables in draw order for the
 * frame. A listed drawable or camera points back through system_, and registering or unregistering
 * changes list and pointer together, so an item sits in one system at a time. CollectSorted first
 * hands over items whose object changed scene, then sorts the rest through the scratch keys in
 * keys_.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Drawable.h"

namespace mageborn::engine {

RenderSystem::RenderSystem(Scene& scene) : SceneSystem(scene) {}

// Items may outlive the system; with system_ cleared, a later Register elsewhere does not call
// into a destroyed one.
RenderSystem::~RenderSystem() {
  for (Drawable* d : drawables_) d->system_ = nullptr;
  for (Camera2D* c : cameras_) c->system_ = nullptr;
}

Subscription RenderSystem::AddOverlay(int order, OverlayDraw draw) {
  // The sequence also serves as the overlay's identity for removal, since its position shifts with
  // each sort.
  const uint64_t seq = ++nextSequence_;
  overlays_.push_back({order, seq, std::move(draw)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  // The overlay list can go before the subscription does (scene unload), hence the weak check.
  std::weak_ptr<const void> alive = alive_;
  return Subscription([this, seq, alive] {
    if (alive.expired()) return;
    std::erase_if(overlays_, [seq](const OverlayEntry& e) { return e.sequence == seq; });
  });
}

void RenderSystem::Register(Drawable& d) {
  if (d.system_ == this) return;
  if (d.system_ != nullptr) d.system_->Unregister(d);
  d.system_ = this;
  drawables_.push_back(&d);
}

void RenderSystem::Unregister(Drawable& d) {
  if (d.system_ != this) return;
  d.system_ = nullptr;
  std::erase(drawables_, &d);
}

void RenderSystem::RegisterCamera(Camera2D& c) {
  if (c.system_ == this) return;
  if (c.system_ != nullptr) c.system_->UnregisterCamera(c);
  c.system_ = this;
  cameras_.push_back(&c);
}

void RenderSystem::UnregisterCamera(Camera2D& c) {
  if (c.system_ != this) return;
  c.system_ = nullptr;
  std::erase(cameras_, &c);
}

Camera2D* RenderSystem::mainCamera() const {
  Camera2D* best = nullptr;
  for (Camera2D* c : cameras_) {
    // A camera whose object moved to another scene stays listed until the next CollectSorted, so
    // it is passed over here.
    if (&c->gameObject().scene() != &scene()) continue;
    if (best == nullptr || c->priority > best->priority) best = c;
  }
  return best;
}

void RenderSystem::CollectSorted(std::vector<Drawable*>& out) {
  const auto migrate = [this](auto& list, auto reRegister) {
    for (size_t i = 0; i < list.size();) {
      auto* item = list[i];
      Scene& now = item->gameObject().scene();
      if (&now != &scene()) {
        // Registering with the new system unregisters the item here, which erases it from this
        // list. The next item slides into place i, so i must not advance.
        reRegister(now.template System<RenderSystem>(), *item);
      } else {
        ++i;
      }
    }
  };
  migrate(drawables_, [](RenderSystem& s, Drawable& d) { s.Register(d); });
  migrate(cameras_, [](RenderSystem& s, Camera2D& c) { s.RegisterCamera(c); });
  // The keys are read once per drawable, not once per comparison; the enrolment index keeps
  // ties in enrolment order.
  keys_.clear();
  keys_.reserve(drawables_.size());
  for (size_t i = 0; i < drawables_.size(); ++i) {
    Drawable* d = drawables_[i];
    keys_.push_back({d->sortingOrder, d->transform().depth(), static_cast<uint32_t>(i), d});
  }
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.index < b.index;
  });
  // Appends without clearing, so the caller decides whether out starts empty.
  for (const SortKey& k : keys_) out.push_back(k.drawable);
}

}  // namespace mageborn::engine
