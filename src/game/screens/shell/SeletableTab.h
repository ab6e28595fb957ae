#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn {

namespace engine {
class Image;
}

// A strip of tabs over pages of the same index: one page shows at a time, its tab lit.
class SeletableTab : public engine::Component {
 public:
  // The tabs' images and the pages, by index; a strip without pages only lights its tabs.
  SeletableTab(std::vector<engine::Image*> tabs, std::vector<engine::GameObject*> objects = {})
      : tabs(std::move(tabs)), objects(std::move(objects)) {}

  const std::vector<engine::Image*> tabs;
  const std::vector<engine::GameObject*> objects;
  const engine::Color enableColor = engine::Color::White();
  const engine::Color disableColor = engine::Color{0.5f, 0.5f, 0.5f, 1};

  void OnSelect(int index);
  void SetDefault() { OnSelect(0); }
  int selected() const { return selected_; }

 protected:
  void Start() override { SetDefault(); }

 private:
  int selected_ = 0;
};

}  // namespace mageborn
