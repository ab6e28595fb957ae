#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn {

namespace engine {
class Image;
class Transform;
}  // namespace engine

// The frame every growth screen shares: the dimmed field, a gold-framed panel with its title
// band and a close button. Closing sends the screen's delayed saves at once, so nothing bought
// waits on a screen the player has left.
class UiGrowthScreen : public engine::Component {
 public:
  // The panel of a screen that fills the view (every menu board but the small choosers).
  static constexpr engine::Vec2 FullSize{1220, 680};

  engine::Ref<engine::GameObject> panel;

  void Close();

  // The screen's root (hidden until the menu shows it) and the component; the panel holds
  // the content, `size` across.
  template <typename Screen>
  static Screen& BuildFrame(engine::Transform& parent, std::string_view name, std::string_view title,
                            engine::Vec2 size) {
    engine::GameObject& root = BuildRoot(parent, name, title, size);
    auto& screen = root.AddComponent<Screen>();
    screen.panel = &PanelOf(root);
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
  static engine::GameObject& BuildRoot(engine::Transform& parent, std::string_view name, std::string_view title,
                                       engine::Vec2 size);
  static engine::GameObject& PanelOf(engine::GameObject& root);
  static void WireClose(UiGrowthScreen& screen);
};

}  // namespace mageborn
