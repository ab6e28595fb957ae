#pragma once

#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The frame every growth screen shares: the dimmed field, a gold-framed panel with its title
// band and a close button. Closing sends the screen's delayed saves at once, so nothing bought
// waits on a screen the player has left.
class UiGrowthScreen : public engine::Component {
 public:
  // The panel of a screen that fills the view (every menu board but the small choosers).
  static constexpr engine::Vec2 FullSize{1220, 680};

  // The screen's root (hidden until the menu shows it), the panel that holds the content and
  // the title band's text.
  struct Frame {
    engine::GameObject& root;
    engine::GameObject& panel;
    engine::Text& title;
  };

  explicit UiGrowthScreen(const Frame& frame) : panel(&frame.panel) {}

  const engine::Ref<engine::GameObject> panel;

  void Close();

  // A screen takes its parts when it is made: the frame alone first; build the content into its
  // panel, then AddScreen.
  static Frame BuildEmptyFrame(engine::Transform& parent, std::string_view name, std::string_view title,
                               engine::Vec2 size) {
    return BuildRoot(parent, name, title, size);
  }
  // The screen on the frame's root, made with the frame and `args`, its close button wired.
  template <typename Screen, typename... Args>
  static Screen& AddScreen(const Frame& frame, Args&&... args) {
    auto& screen = frame.root.AddComponent<Screen>(frame, std::forward<Args>(args)...);
    WireClose(screen);
    return screen;
  }

  // A list row of the screens' look: the dark rounded card with its gold edge, `height` tall.
  static engine::GameObject& ListRow(engine::Transform& parent, std::string_view name, engine::Vec2 size);
  // The gold-framed icon square at the row's left; returns the icon's image. `inset` is the
  // space between frame and icon, `bottom` the extra room left under the icon (for a count).
  static engine::Image& IconFrame(engine::Transform& row, float size, float inset, float bottom = 0);

 protected:
  void OnDisable() override;

 private:
  static Frame BuildRoot(engine::Transform& parent, std::string_view name, std::string_view title, engine::Vec2 size);
  static void WireClose(UiGrowthScreen& screen);
};

}  // namespace mageborn
