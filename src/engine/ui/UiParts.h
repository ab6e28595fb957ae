#pragma once

#include <vector>

namespace mageborn::engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;

// The interface components of one object, found once and kept by its RectTransform until the
// object's component list changes. Layout, hit-testing and drawing visit every object every
// frame, and looking each of these up by type each time was most of their cost.
struct UiParts {
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  LayoutElement* layoutElement = nullptr;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
};

}  // namespace mageborn::engine
