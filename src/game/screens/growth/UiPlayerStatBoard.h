#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
}

// Every computed stat as text with the combat power on top, rebuilt each time it is shown.
class UiPlayerStatBoard : public engine::Component {
 public:
  explicit UiPlayerStatBoard(engine::Text& statText) : statText(&statText) {}

  const engine::Ref<engine::Text> statText;

  static std::string BuildText();
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace mageborn
