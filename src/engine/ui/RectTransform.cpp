/*
 * Resolves anchors, pivot and offsets into a rect, and finds the UI components on the same object.
 * rect() depends on the parent's rect and climbs until it meets a canvas or runs out of parent
 * rects; toCanvas() climbs likewise to combine scales, and drawnRect() joins the two. Component
 * lookups and the parent link are cached and checked on each use. Rects and scales are cached only
 * inside a FrozenScope, so layout must not change while one is open, or values already read go
 * stale.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>
#include "engine/core/GameObject.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace mageborn::engine {

// The arguments are insets from the parent's edges. In a parent 200 wide, left 10 and right 30
// with pivot 0.5 give sizeDelta -40 and position -10: the pivot lands at 90, the width is 160, and
// the rect runs from 10 to 170. Set the pivot first, because changing it later moves the rect.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // anchoredPosition is measured from the pivot's anchor point, so it depends on the pivot.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  // The pivot follows the anchor, so anchor (1, 1) with position (-10, -10) puts the top-right
  // corner 10 inside the parent's.
  pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetSize(int axis, float size) {
  const Rect parent = parentRect() != nullptr ? parentRect()->rect() : Rect{};
  if (axis == 0) {
    // The anchors already span part of the parent, and sizeDelta is what is added to that. Anchors
    // 0.25 and 0.75 in a parent 400 wide span 200, so a size of 300 stores 100.
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
  }
}

RectTransform* RectTransform::Of(const GameObject& object) {
  const auto& components = object.components();
  // A shortcut for the common case of the rect being the first component. The exact type match is
  // what makes the static_cast valid; anything else goes through the general lookup.
  if (!components.empty() && typeid(*components.front()) == typeid(RectTransform) && !components.front()->destroyed()) {
    return static_cast<RectTransform*>(components.front().get());
  }
  return object.GetComponent<RectTransform>();
}

const UiParts& RectTransform::PartsOf(const GameObject& object) {
  // One shared empty set lets the function return a reference even for objects without a rect.
  static const UiParts kNone;
  const RectTransform* rt = Of(object);
  return rt != nullptr ? rt->parts() : kNone;
}

const UiParts& RectTransform::parts() const {
  const auto& components = gameObject().components();
  // The cached parts hold as long as the component list has the same length, the same components
  // in the same order and the same destroyed flags.
  bool fresh = seen_.size() == components.size();
  for (size_t i = 0; fresh && i < components.size(); ++i) {
    fresh = seen_[i].component.get() == components[i].get() && seen_[i].destroying == components[i]->destroyed();
  }
  if (fresh) return parts_;
  seen_.clear();
  parts_ = UiParts{};
  for (const auto& c : components) {
    // Destroyed components are recorded too, so the lists still match in length, but they never
    // reach parts_.
    seen_.push_back({Ref<Component>(c.get()), c->destroyed()});
    if (c->destroyed()) continue;
    Component* raw = c.get();
    // The first canvas, mask, layout group and layout element win, while canvas groups and
    // graphics are all collected.
    if (auto* x = dynamic_cast<Canvas*>(raw)) parts_.canvas = parts_.canvas != nullptr ? parts_.canvas : x;
    if (auto* x = dynamic_cast<Mask*>(raw)) parts_.mask = parts_.mask != nullptr ? parts_.mask : x;
    if (auto* x = dynamic_cast<LayoutGroup*>(raw))
      parts_.layoutGroup = parts_.layoutGroup != nullptr ? parts_.layoutGroup : x;
    if (auto* x = dynamic_cast<LayoutElement*>(raw)) {
      parts_.layoutElement = parts_.layoutElement != nullptr ? parts_.layoutElement : x;
    }
    if (auto* x = dynamic_cast<CanvasGroup*>(raw)) parts_.groups.push_back(x);
    if (auto* x = dynamic_cast<Graphic*>(raw)) parts_.graphics.push_back(x);
  }
  return parts_;
}

const RectTransform::Links& RectTransform::links() const {
  const Transform* parent = transform().parent();
  const size_t parentCount = parent != nullptr ? parent->gameObject().components().size() : 0;
  // Catches a parent rect that was destroyed even when the parent and its component count look
  // unchanged. The count itself reveals a rect added to the parent later.
  const bool gone = links_.hadParentRect && (!links_.parentRect || links_.parentRect->destroyed());
  if (gone || parent != links_.parent || parentCount != links_.parentComponents) {
    links_.parent = parent;
    links_.parentComponents = parentCount;
    links_.parentRect = parent != nullptr ? Of(parent->gameObject()) : nullptr;
    links_.hadParentRect = links_.parentRect.get() != nullptr;
  }
  return links_;
}

RectTransform* RectTransform::parentRect() const { return links().parentRect.get(); }

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform::FrozenScope::FrozenScope() {
  // Only the outermost scope starts a new epoch, so nested scopes share its cached values. Raising
  // the number outdates every older cache without visiting the objects.
  if (frozenDepth_++ == 0) ++frozenEpoch_;
}
RectTransform::FrozenScope::~FrozenScope() { --frozenDepth_; }

Rect RectTransform::rect() const {
  if (frozenDepth_ == 0) return ComputeRect();
  if (rectEpoch_ != frozenEpoch_) {
    rectCache_ = ComputeRect();
    rectEpoch_ = frozenEpoch_;
  }
  return rectCache_;
}

UiAffine RectTransform::toCanvas() const {
  if (frozenDepth_ == 0) return ComputeToCanvas();
  if (affineEpoch_ != frozenEpoch_) {
    affineCache_ = ComputeToCanvas();
    affineEpoch_ = frozenEpoch_;
  }
  return affineCache_;
}

Rect RectTransform::ComputeRect() const {
  // An object with its own canvas ignores its anchors and starts a new space at the origin.
  if (const Canvas* own = parts().canvas) {
    const Vec2 size = own->size();
    return {0, 0, size.x, size.y};
  }
  const RectTransform* parent = parentRect();
  const Rect p = parent != nullptr ? parent->rect() : Rect{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  const float minX = p.x + anchorMin.x * p.width;
  const float maxX = p.x + anchorMax.x * p.width;
  const float minY = p.y + anchorMin.y * p.height;
  const float maxY = p.y + anchorMax.y * p.height;
  const float width = (maxX - minX) + sizeDelta.x;
  const float height = (maxY - minY) + sizeDelta.y;
  // The pivot is placed first and the edges follow from it: in a parent from 0 to 400 with anchors
  // and pivot at 0.5, position 10 and sizeDelta 100, the pivot is at 210 and the left edge at 160.
  const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

UiAffine RectTransform::ComputeToCanvas() const {
  UiAffine parent;
  // A canvas begins its own space, so the scales of its ancestors are not carried in.
  if (parts().canvas == nullptr) {
    if (const RectTransform* p = parentRect()) parent = p->toCanvas();
  }
  const Vec2 s = transform().localScale();
  if (s.x == 1 && s.y == 1) return parent;
  // Scale about the pivot, then whatever the ancestors do.
  const Rect r = rect();
  const Vec2 pv{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  // The offset keeps the pivot still: with the pivot at 100 and scale 2 it is -100, so 100 stays
  // at 100 and 110 moves to 120.
  UiAffine local{s, {pv.x - pv.x * s.x, pv.y - pv.y * s.y}};
  // The local step comes first, so its offset is scaled by the parent before the parent's own
  // offset is added.
  return {{parent.scale.x * local.scale.x, parent.scale.y * local.scale.y},
          {parent.scale.x * local.offset.x + parent.offset.x, parent.scale.y * local.offset.y + parent.offset.y}};
}

// rect() leaves scale out, which keeps layout independent of it; this is the rect as it appears on
// the canvas.
Rect RectTransform::drawnRect() const { return toCanvas().Apply(rect()); }

}  // namespace mageborn::engine
