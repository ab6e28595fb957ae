#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class Transform;
}  // namespace engine

// Gives its button a click sound: `buttonKey`, or the common button sound when it is empty.
class ButtonSoundPlayer : public engine::Component {
 public:
  explicit ButtonSoundPlayer(std::string buttonKey = {}, bool ownSound = false)
      : buttonKey(std::move(buttonKey)), ownSound(ownSound) {}

  const std::string buttonKey;
  // The button's own handler plays its sound, and only when the press does something.
  const bool ownSound;

  static ButtonSoundPlayer& Attach(engine::Button& button, std::string key = {});
  // Every button under `root` (itself included, hidden ones too) that has no sound yet gets the
  // common one; a screen calls it once it has built its buttons.
  static void AttachAll(engine::Transform& root);
  // The button sounds from its own handler; called before anything gives it the common sound.
  static void OwnSound(engine::Button& button);

 protected:
  void Awake() override;
};

}  // namespace mageborn
