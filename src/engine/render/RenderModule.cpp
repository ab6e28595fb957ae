/*
 * Runs one output frame: OnBeginFrame makes sure the renderer has its resources, OnRender draws
 * the world through one camera and then the overlays, and OnEndFrame saves a requested screenshot
 * and presents. World drawables and overlays come from two RenderSystems, the active scene's and
 * the persistent scene's, either of which may be absent. The lists sorted_, overlays_ and
 * drawQueue_ are members, cleared and refilled per drawn frame. Without a camera the world pass is
 * skipped, but overlays still draw.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace mageborn::engine {

RenderModule::RenderModule(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

RenderModule::RenderModule(Engine& engine, std::unique_ptr<Renderer> renderer) : RenderModule(std::move(renderer)) {
  renderer_->SetResources(&engine.resources());
  resourcesSet_ = true;
}

RenderModule::~RenderModule() = default;

void RenderModule::RequestScreenshot(std::filesystem::path path) { screenshotPath_ = std::move(path); }

void RenderModule::OnBeginFrame(Engine& engine) {
  if (!resourcesSet_) {
    renderer_->SetResources(&engine.resources());
    resourcesSet_ = true;
  }
}

void RenderModule::OnRender(Engine& engine) {
  if (drawRequestedFramesOnly && !screenshotPath_) return;
  Renderer& r = *renderer_;
  r.BeginFrame(clearColor);
  SceneManager& scenes = engine.scenes();
  RenderSystem* active = scenes.activeScene() != nullptr ? scenes.activeScene()->FindSystem<RenderSystem>() : nullptr;
  sorted_.clear();
  // The active scene's list first: objects kept across loads move from it to the persistent one.
  if (active != nullptr) active->CollectSorted(sorted_);
  // An offset rather than an iterator, since the next CollectSorted may grow the vector and
  // invalidate iterators.
  const auto activeEnd = static_cast<std::ptrdiff_t>(sorted_.size());
  RenderSystem* persistent = scenes.persistentScene().FindSystem<RenderSystem>();
  if (persistent != nullptr) persistent->CollectSorted(sorted_);

  // A camera in the active scene wins over a persistent one whatever their priorities.
  camera_ = active != nullptr ? active->mainCamera() : nullptr;
  if (camera_ == nullptr && persistent != nullptr) camera_ = persistent->mainCamera();
  if (camera_ != nullptr) {
    // Must precede viewRect, which derives the view's width from the viewport's aspect.
    camera_->SetViewportSize(r.outputSize());
    // The two scenes' lists are each sorted; a stable merge joins them by the same rule, the
    // active scene's first on ties.
    std::inplace_merge(sorted_.begin(), sorted_.begin() + activeEnd, sorted_.end(),
                       [](const Drawable* a, const Drawable* b) {
                         if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
                         return a->transform().depth() < b->transform().depth();
                       });
    const Rect view = camera_->viewRect();
    worldCulled_ = 0;
    for (Drawable* d : sorted_) {
      Rect bounds;
      // Strict comparisons keep a box that merely touches the view's edge, and a drawable without
      // known bounds is drawn.
      if (d->WorldBounds(bounds) &&
          (bounds.xMax() < view.x || bounds.x > view.xMax() || bounds.yMax() < view.y || bounds.y > view.yMax())) {
        ++worldCulled_;
        continue;
      }
      d->Draw(r, *camera_);
    }
  }

  overlays_.clear();
  // Persistent first: the stable sort below keeps this order on ties, so the active scene's
  // overlays land on top.
  for (RenderSystem* s : {persistent, active}) {
    if (s == nullptr) continue;
    for (const auto& e : s->overlays()) overlays_.push_back(&e);
  }
  std::stable_sort(
      overlays_.begin(), overlays_.end(),
      [](const RenderSystem::OverlayEntry* a, const RenderSystem::OverlayEntry* b) { return a->order < b->order; });
  // Copies of the callbacks: an overlay may remove itself (or another) while drawing.
  drawQueue_.clear();
  for (const auto* e : overlays_) drawQueue_.push_back(e->draw);
  // An overlay removed by an earlier callback still draws this frame, because its copy is already
  // queued.
  for (auto& draw : drawQueue_) {
    if (draw) draw(r);
  }
}

void RenderModule::OnEndFrame(Engine&) {
  // The request is cleared below rather than in OnRender, because this test needs it still set to
  // let the frame through.
  if (drawRequestedFramesOnly && !screenshotPath_) return;
  // Pixels are read before present: afterwards the back buffer's content is undefined.
  if (screenshotPath_) {
    lastScreenshot_ = renderer_->SaveScreenshot(*screenshotPath_);
    if (*lastScreenshot_) Log::Info("render: screenshot written to {}", screenshotPath_->string());
    // Cleared whether or not saving worked, so a request gets one attempt.
    screenshotPath_.reset();
  }
  renderer_->Present();
  lastPresent_ = std::chrono::steady_clock::now();
}

Renderer* FindRenderer(Engine& engine) {
  RenderModule* m = engine.module<RenderModule>();
  return m != nullptr ? &m->renderer() : nullptr;
}

void PreloadDrawables(Renderer& renderer, const GameObject& root) {
  for (Drawable* drawable : root.GetComponentsInChildren<Drawable>(true)) drawable->Preload(renderer);
}

}  // namespace mageborn::engine
