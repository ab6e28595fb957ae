#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace mageborn::engine {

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
  pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetSize(int axis, float size) {
  const Rect parent = parentRect() != nullptr ? parentRect()->rect() : Rect{};
  if (axis == 0) {
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
  }
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::rect() const {
  if (const Canvas* own = GetComponent<Canvas>()) {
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
  const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

UiAffine RectTransform::toCanvas() const {
  UiAffine parent;
  if (GetComponent<Canvas>() == nullptr) {
    if (const RectTransform* p = parentRect()) parent = p->toCanvas();
  }
  const Vec2 s = transform().localScale();
  if (s.x == 1 && s.y == 1) return parent;
  // Scale about the pivot, then whatever the ancestors do.
  const Rect r = rect();
  const Vec2 pv{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  UiAffine local{s, {pv.x - pv.x * s.x, pv.y - pv.y * s.y}};
  return {{parent.scale.x * local.scale.x, parent.scale.y * local.scale.y},
          {parent.scale.x * local.offset.x + parent.offset.x, parent.scale.y * local.offset.y + parent.offset.y}};
}

Rect RectTransform::drawnRect() const { return toCanvas().Apply(rect()); }

}  // namespace mageborn::engine
