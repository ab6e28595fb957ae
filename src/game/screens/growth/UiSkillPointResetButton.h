#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
class Transform;
}  // namespace engine

// Turns every skill level back into skill points, for gems, after asking.
class UiSkillPointResetButton : public engine::Component {
 public:
  static constexpr const char* GemName = "마나스톤";

  explicit UiSkillPointResetButton(engine::Text& priceText);

  const engine::Ref<engine::Text> priceText;

  void OnClickResetSkillPoint();

  static UiSkillPointResetButton& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
