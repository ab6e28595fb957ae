#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Places the active children of its object. The canvas runs every group each frame: first the
// groups that fit their own size to their content, deepest first, then placement from the root
// down, so nested lists settle in one pass.
class LayoutGroup : public Component {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  // Resize this rect to hold the children (a scroll list's content).
  bool fitWidth = false;
  bool fitHeight = false;

  void FitToContent();
  virtual void Arrange() = 0;
  // The size the children need, padding included.
  virtual Vec2 PreferredSize() const = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  static Vec2 PreferredSizeOf(const RectTransform& child);
  // Puts a child at a canvas-space rect, whatever its anchors were.
  void Place(RectTransform& child, const Rect& target) const;
  // Where the content area is, padding removed.
  Rect InnerRect() const;
  // 0 for left/upper, 0.5 for centre, 1 for right/lower.
  float AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
  float AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }
};

}  // namespace mageborn::engine
