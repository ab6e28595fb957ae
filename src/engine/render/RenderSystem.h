#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/reactive/Subscription.h"

namespace mageborn::engine {

class Camera2D;
class Drawable;
class Renderer;

// A scene's draw list: the enabled world drawables and the overlays (interface canvases, the
// fader) that are drawn after the world. The RenderModule draws every loaded scene's list.
class RenderSystem : public SceneSystem {
 public:
  using OverlayDraw = std::function<void(Renderer&)>;

  explicit RenderSystem(Scene& scene);
  ~RenderSystem() override;

  // Drawn after the world, lower order first (ties in registration order). The overlay stays
  // until the subscription ends.
  Subscription AddOverlay(int order, OverlayDraw draw);

  // Drawables enrol themselves while enabled.
  void Register(Drawable& drawable);
  void Unregister(Drawable& drawable);
  void RegisterCamera(Camera2D& camera);
  void UnregisterCamera(Camera2D& camera);

  // The enabled camera with the highest priority (the first enabled on ties), or null.
  Camera2D* mainCamera() const;

  struct OverlayEntry {
    int order;
    uint64_t sequence;
    OverlayDraw draw;
  };
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  const std::vector<OverlayEntry>& overlays() const { return overlays_; }
  // Enabled drawables in draw order: sortingOrder, then depth, then enrolment.
  // Drawables whose object moved to another scene (kept across loads) follow it first.
  void CollectSorted(std::vector<Drawable*>& out);

 private:
  std::vector<Drawable*> drawables_;
  struct SortKey {
    int order;
    float depth;
    uint32_t index;
    Drawable* drawable;
  };
  std::vector<SortKey> keys_;
  std::vector<Camera2D*> cameras_;
  std::vector<OverlayEntry> overlays_;
  uint64_t nextSequence_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mageborn::engine
