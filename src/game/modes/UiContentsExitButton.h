#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class Transform;
}  // namespace engine

// Leaves a play mode for the field map the player came from, after asking unless told not to.
class UiContentsExitButton : public engine::Component {
 public:
  static constexpr const char* Label = "나가기";
  static constexpr const char* WarningText = "포기하고 나가시겠습니까?";

  bool ShowWarningMessage = true;

  void OnClickExitButton();

  static UiContentsExitButton& Build(engine::Transform& parent);
};

}  // namespace mageborn
