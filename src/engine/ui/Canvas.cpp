/*
 * Lays out and draws one interface tree, and converts between window pixels (y down) and canvas
 * units (y up). Enabling the canvas registers it with its scene's event system and render system,
 * and the render overlay then calls Draw. Draw rebuilds the layout before it opens the frozen
 * scope and walks the tree, so the walk reads settled rects. Layout and drawing both stop at a
 * nested canvas, which registers and draws on its own.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace mageborn::engine {

namespace {
// Children are fitted before their parent, so a group measures contents that already have their
// size.
void FitContents(Transform& t) {
  for (Transform* child : t.children()) {
    if (child->gameObject().activeSelf() && RectTransform::PartsOf(child->gameObject()).canvas == nullptr)
      FitContents(*child);
  }
  if (auto* group = RectTransform::PartsOf(t.gameObject()).layoutGroup; group != nullptr && group->enabled())
    group->FitToContent();
}
// The reverse order of FitContents: a group places its children before they place theirs, so each
// level starts from a settled parent.
void PlaceChildren(Transform& t) {
  if (auto* group = RectTransform::PartsOf(t.gameObject()).layoutGroup; group != nullptr && group->enabled())
    group->Arrange();
  for (Transform* child : t.children()) {
    if (child->gameObject().activeSelf() && RectTransform::PartsOf(child->gameObject()).canvas == nullptr)
      PlaceChildren(*child);
  }
}
// The comparisons are strict, so rects that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// `clip` is the canvas rect of the innermost mask around `t`, or null outside masks.
void DrawTree(Transform& t, UiDrawContext& context, float parentAlpha, const Rect* clip) {
  GameObject& object = t.gameObject();
  if (!object.activeSelf()) return;
  const UiParts& parts = RectTransform::PartsOf(object);
  float alpha = parentAlpha;
  bool rehearse = false;
  for (const CanvasGroup* group : parts.groups) {
    if (!group->enabled()) continue;
    // Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
    alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
    rehearse = rehearse || group->rehearse;
  }
  if (alpha <= 0.001f) return;  // a faded-out popup costs nothing
  // The outermost rehearsing object sets the renderer's flag for its whole subtree. The repeated
  // call finds the flag set and goes on to draw; it gets parentAlpha, not alpha, or this object's
  // groups would be multiplied in twice.
  if (rehearse && !context.renderer().rehearsing()) {
    context.renderer().SetRehearsing(true);
    DrawTree(t, context, parentAlpha, clip);
    context.renderer().SetRehearsing(false);
    return;
  }
  context.SetAlpha(alpha);
  const Mask* mask = parts.mask;
  const bool masking = mask != nullptr && mask->enabled();
  for (Graphic* g : parts.graphics) {
    if (!g->isActiveAndEnabled()) continue;
    if (masking && !mask->showMaskGraphic) continue;
    g->Draw(context);
  }
  const RectTransform* rt = RectTransform::Of(object);
  Rect masked;
  if (masking && rt != nullptr) {
    // The object's own graphics were drawn before this clip, so it cuts the children only. The
    // rect lives in this stack frame, which outlasts the recursion that reads it through clip.
    masked = rt->drawnRect();
    context.renderer().PushClip(context.ToOutput(masked));
    clip = &masked;
  }
  // The rows of a long list inside a mask: those wholly outside it cost nothing to skip.
  const bool rows = clip != nullptr && parts.layoutGroup != nullptr && parts.layoutGroup->enabled();
  for (Transform* child : t.children()) {
    if (RectTransform::PartsOf(child->gameObject()).canvas != nullptr) continue;
    if (rows) {
      const RectTransform* row = RectTransform::Of(child->gameObject());
      if (row != nullptr && !Overlap(row->drawnRect(), *clip)) continue;
    }
    DrawTree(*child, context, alpha, clip);
  }
  if (masking && rt != nullptr) context.renderer().PopClip();
}
}  // namespace

void Canvas::Awake() {
  if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
  // Every scene with an interface gets its event system.
  scene().System<EventSystem>();
}

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

Vec2 Canvas::screenSize() const {
  const Vec2 s = input().screenSize();
  // An axis without a size falls back to the reference, which keeps scaleFactor from becoming 0
  // and size from dividing by it.
  return {s.x > 0 ? s.x : referenceResolution.x, s.y > 0 ? s.y : referenceResolution.y};
}

float Canvas::scaleFactor() const {
  const Vec2 s = screenSize();
  // With the default reference, a 2400x1080 window matched by height gives 1.5, and so a canvas of
  // 1600x720.
  return match == Match::Height ? s.y / referenceResolution.y : s.x / referenceResolution.x;
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const float k = scaleFactor();
  return {screen.x / k, size().y - screen.y / k};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  const float k = scaleFactor();
  return {p.x * k, (size().y - p.y) * k};
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
  const float k = scaleFactor();
  return {r.x * k, (size().y - r.yMax()) * k, r.width * k, r.height * k};
}

void Canvas::OnEnable() { Register(); }
void Canvas::OnDisable() {
  overlay_.Dispose();
  eventRegistration_.Dispose();
}

void Canvas::LateUpdate() {
  // A canvas kept across a scene load now lives in another scene: draw and take input there.
  if (sortOrder != registeredOrder_ || &scene() != registeredScene_) Register();
}

// Runs on enabling and again when the sort order or the scene changes. Disposing the old event
// registration erases every list entry equal to this canvas, so doing it after AddCanvas would
// also remove the new entry in the same scene.
void Canvas::Register() {
  registeredOrder_ = sortOrder;
  registeredScene_ = &scene();
  // Leave the old registration first: both name this canvas.
  eventRegistration_.Dispose();
  eventRegistration_ = scene().System<EventSystem>().AddCanvas(*this);
  overlay_ = scene().System<RenderSystem>().AddOverlay(sortOrder, [this](Renderer& r) { Draw(r); });
}

void Canvas::Draw(Renderer& renderer) {
  RebuildLayout();
  const Vec2 canvasSize = size();
  const Vec2 output = renderer.outputSize();
  // The output surface has the window's aspect, like the canvas, so one factor serves both axes.
  const float scale = canvasSize.y > 0 ? output.y / canvasSize.y : 1.0f;
  UiDrawContext context(renderer, *this, scale, canvasSize.y);
  const RectTransform::FrozenScope frozen;
  DrawTree(transform(), context, 1.0f, nullptr);
}

void Canvas::RebuildLayout() {
  FitContents(transform());
  PlaceChildren(transform());
}

}  // namespace mageborn::engine
