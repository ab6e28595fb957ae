#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Drawable.h"

namespace mageborn::engine {

RenderSystem::RenderSystem(Scene& scene) : SceneSystem(scene) {}

RenderSystem::~RenderSystem() {
  for (Drawable* d : drawables_) d->system_ = nullptr;
  for (Camera2D* c : cameras_) c->system_ = nullptr;
}

Subscription RenderSystem::AddOverlay(int order, OverlayDraw draw) {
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
        reRegister(now.template System<RenderSystem>(), *item);
      } else {
        ++i;
      }
    }
  };
  migrate(drawables_, [](RenderSystem& s, Drawable& d) { s.Register(d); });
  migrate(cameras_, [](RenderSystem& s, Camera2D& c) { s.RegisterCamera(c); });
  const size_t first = out.size();
  out.insert(out.end(), drawables_.begin(), drawables_.end());
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const Drawable* a, const Drawable* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->transform().depth() < b->transform().depth();
  });
}

}  // namespace mageborn::engine
