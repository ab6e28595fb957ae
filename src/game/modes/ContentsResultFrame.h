#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UiRewardList;

// The shell every mode's result popup shares: a dimmed screen, a panel with its title band, one
// line of outcome, a row of rewards and the way back to the field.
struct ContentsResultFrame {
  static constexpr engine::Vec2 Size{580, 460};

  engine::GameObject* root = nullptr;
  engine::Transform* panel = nullptr;
  engine::Text* title = nullptr;
  engine::Text* line = nullptr;
  UiRewardList* rewards = nullptr;
  engine::Button* returnButton = nullptr;

  // What the return button does; the popup that owns the frame ties it.
  static void ReturnToField();
  static ContentsResultFrame Build(engine::Transform& parent, std::string_view name, std::string_view title,
                                   std::string_view returnLabel);
};

}  // namespace mageborn
