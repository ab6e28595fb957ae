/*
 * Gives layout groups their common steps: choosing the children that take part, measuring them,
 * finding the padded area and moving a child to a rect. Derived groups combine these in Arrange,
 * while FitToContent works the other way and sizes the group's own rect from PreferredSize.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    // A child skipped here or below takes up neither a place nor spacing.
    if (!o.activeSelf()) continue;
    RectTransform* rt = RectTransform::Of(o);
    if (rt == nullptr) continue;
    if (const LayoutElement* e = rt->parts().layoutElement; e != nullptr && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  const Rect r = child.rect();
  Vec2 size{r.width, r.height};
  if (const LayoutElement* e = child.parts().layoutElement) {
    // Each axis falls back to the current size separately, and 0 counts as a real request.
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return size;
}

Rect LayoutGroup::InnerRect() const {
  const RectTransform* own = RectTransform::Of(gameObject());
  const Rect r = own != nullptr ? own->rect() : Rect{};
  return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
          r.height - padding.top - padding.bottom};
}

void LayoutGroup::Place(RectTransform& child, const Rect& target) const {
  const RectTransform* own = RectTransform::Of(gameObject());
  const Rect parent = own != nullptr ? own->rect() : Rect{};
  // With both anchors on the parent's lower-left corner, sizeDelta is the size itself and
  // anchoredPosition is the pivot's distance from that corner. A target at x 110, 100 wide, in a
  // parent at x 10 with pivot 0.5 gives 110 - 10 + 50 = 150.
  child.anchorMin = {0, 0};
  child.anchorMax = {0, 0};
  child.sizeDelta = {target.width, target.height};
  child.anchoredPosition = {target.x - parent.x + target.width * child.pivot.x,
                            target.y - parent.y + target.height * child.pivot.y};
}

void LayoutGroup::FitToContent() {
  if (!fitWidth && !fitHeight) return;
  RectTransform* own = RectTransform::Of(gameObject());
  if (own == nullptr) return;
  const Vec2 want = PreferredSize();
  if (fitWidth) own->SetSize(0, want.x);
  if (fitHeight) own->SetSize(1, want.y);
}

}  // namespace mageborn::engine
