#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {
class Text;
}

namespace mageborn {

// A short notice that shows itself and then goes away on its own.
class UiAlarmMessage : public engine::Component {
 public:
  // How long the message stays, in unscaled seconds (pop in, hold, fade out).
  static constexpr float kShowSeconds = 1.8f;

  explicit UiAlarmMessage(engine::Text& descriptionText);

  const engine::Ref<engine::Text> descriptionText;

  void Initialize(std::string_view description);
  // Called when the show animation has ended.
  void SelfDestroy();
  // A newer notice came: this one moves up a row out of its way, and goes past the last row.
  void StepUp();
  // A notice about a panel on screen (canvas rectangle, y up) sits just above it, so it does
  // not cover the panel's title.
  void PlaceAbove(const engine::Rect& panel);

  static UiAlarmMessage& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  engine::Routine ShowRoutine();

  static constexpr int kRows = 3;
  static constexpr float kRowStep = 86;  // its height and a gap
  int rowsUp_ = 0;
};

}  // namespace mageborn
