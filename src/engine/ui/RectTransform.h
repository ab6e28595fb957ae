#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiParts.h"

namespace mageborn::engine {

class Canvas;

// Scale and offset from a widget's own layout space to canvas space. Interface widgets never
// rotate, so this is all a "pop" or a nested scale needs.
struct UiAffine {
  Vec2 scale{1, 1};
  Vec2 offset;
  Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect Apply(const Rect& r) const {
    Vec2 a = Apply(Vec2{r.x, r.y});
    return {a.x, a.y, r.width * scale.x, r.height * scale.y};
  }
};

// Where a widget sits inside its parent's rect. Canvas space is in reference pixels with y up
// and the origin at the bottom-left, like the world; anchors and pivot are fractions of the
// parent's and the widget's own rect.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // The pivot's offset from the point the anchors give it.
  Vec2 anchoredPosition;
  // Size beyond the anchors' span; the whole size when the anchors meet.
  Vec2 sizeDelta{100, 100};

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent less the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Sits at one anchor point with a fixed size; the pivot follows the anchor.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Sets the size on one axis, whatever the anchors.
  void SetSize(int axis, float size);

  // The layout rect in canvas space, before any scale.
  Rect rect() const;
  // The rect as drawn and hit-tested: scales of this widget and its ancestors applied.
  Rect drawnRect() const;
  UiAffine toCanvas() const;
  RectTransform* parentRect() const;
  Canvas* canvas() const;
  // Canvas-space point inside the drawn rect.
  bool Contains(Vec2 canvasPoint) const { return drawnRect().Contains(canvasPoint); }

  // While a frozen scope is open nothing moves (a hit-test or a draw pass), so each rect is
  // worked out once instead of once per descendant that asks. Scopes nest.
  class FrozenScope {
   public:
    FrozenScope();
    ~FrozenScope();
    FrozenScope(const FrozenScope&) = delete;
    FrozenScope& operator=(const FrozenScope&) = delete;
  };

  // The object's rect, found without a search when it is the first component (as builders add it).
  static RectTransform* Of(const GameObject& object);
  // The interface components on this object (live ones only).
  const UiParts& parts() const;
  // The same for any object; none for an object without a rect.
  static const UiParts& PartsOf(const GameObject& object);

 private:
  // Rects are asked for many times a frame, up the whole tree each time; finding the parent's
  // rect and an own canvas by type on every step dominated the cost. They are remembered and
  // looked up again only when the parent or a component list changes.
  struct Links {
    const Transform* parent = nullptr;
    size_t parentComponents = 0;
    Ref<RectTransform> parentRect;
    bool hadParentRect = false;
  };
  struct Seen {
    Ref<Component> component;
    bool destroying = false;
  };
  const Links& links() const;
  Rect ComputeRect() const;
  UiAffine ComputeToCanvas() const;

  static inline uint64_t frozenEpoch_ = 0;
  static inline int frozenDepth_ = 0;
  mutable uint64_t rectEpoch_ = 0;
  mutable uint64_t affineEpoch_ = 0;
  mutable Rect rectCache_;
  mutable UiAffine affineCache_;
  mutable Links links_;
  mutable std::vector<Seen> seen_;
  mutable UiParts parts_;
};

}  // namespace mageborn::engine
