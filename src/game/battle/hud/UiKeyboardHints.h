#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

// Key labels on the pad, jump and potion buttons, shown from the first key press of the run on
// (a phone never shows them). The run remembers the press (GameManager::keyboardUsed).
class UiKeyboardHints : public engine::Component {
 public:
  explicit UiKeyboardHints(std::vector<engine::GameObject*> hints) : hints(std::move(hints)) {}

  const std::vector<engine::GameObject*> hints;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
  bool KeyboardUsed() const;
  void MarkKeyboardUsed();
  bool usedHere_ = false;  // without a game manager, only this field knows
};

}  // namespace mageborn
