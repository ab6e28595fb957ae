#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

class SceneManager;

// One thing a player can see on the interface: a label, or a widget that takes the pointer.
// Rectangles are in reference pixels of a 1280x720 screen, origin top-left and y down, the way a
// screenshot reads, so a rectangle's centre can be handed to a tap as it is.
struct UiWidgetView {
  std::string kind;  // "Text" for a label, else the widget's class ("Button", "Toggle", ...)
  // A label's text; a widget's own label and the visible texts inside it, joined by a space.
  std::string text;
  std::vector<std::string> texts;
  Rect rect;  // the visible part (clipped by masks and the screen)
  bool enabled = false;
  // Enabled, and a finger at its centre reaches it (no popup or other widget on top).
  bool interactable = false;
  std::string path;   // object names from the scene root, joined by "/"
  std::string value;  // a toggle's "on"/"off", a field's text, a slider's value
  // For an enabled widget a tap cannot reach: the path of what is on top at its centre.
  std::string coveredBy;
  Ref<Component> widget;
  Ref<GameObject> object;
  Vec2 center() const { return rect.center(); }
  bool isText() const { return !widget; }
};

// What the interface shows at one moment, taken the way a finger and an eye meet it: only what
// is active, not faded out, inside its masks and on screen. Hit-testing is the event system's,
// so "interactable" answers whether a tap at the centre would land on the widget.
class UiSnapshot {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  static UiSnapshot Take(SceneManager& scenes);

  const std::vector<UiWidgetView>& items() const { return items_; }
  // Every visible label's text, in draw order.
  std::vector<std::string> VisibleTexts() const;
  bool ShowsText(std::string_view needle) const;

  // The widgets a tap can reach.
  std::vector<const UiWidgetView*> Tappable() const;
  // Widgets whose label is `text` (any of their texts, or all of them joined): exact matches
  // when there are any, else those containing it. `tappableOnly` keeps only reachable ones.
  // With `near`, of several alike (the upgrade button of every row) only those sharing the
  // closest container with a visible text `near` (exact, else containing) are kept.
  std::vector<const UiWidgetView*> FindWidgets(std::string_view text, bool tappableOnly,
                                               std::string_view near = {}) const;

  // The snapshot as a JSON document: {"screen":[w,h],"widgets":[...]}.
  std::string ToJson() const;

  // Reference pixels (1280x720, y down) to window pixels and back.
  static Vec2 ReferenceToScreen(Vec2 reference, Vec2 screenSize);
  static Vec2 ScreenToReference(Vec2 screen, Vec2 screenSize);

 private:
  std::vector<UiWidgetView> items_;
};

}  // namespace mageborn::engine
