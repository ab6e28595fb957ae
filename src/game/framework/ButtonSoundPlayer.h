#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
}

// Gives its button a click sound: `buttonKey`, or the common button sound when it is empty.
class ButtonSoundPlayer : public engine::Component {
 public:
  explicit ButtonSoundPlayer(std::string buttonKey = {}) : buttonKey(std::move(buttonKey)) {}

  const std::string buttonKey;

  static ButtonSoundPlayer& Attach(engine::Button& button, std::string key = {});

 protected:
  void Awake() override;
};

}  // namespace mageborn
