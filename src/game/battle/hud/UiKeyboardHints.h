#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

// Key labels on the pad, jump and potion buttons, shown from the first key press of the run on
// (a phone never shows them).
class UiKeyboardHints : public engine::Component {
 public:
  static inline bool keyboardUsed = false;
  std::vector<engine::GameObject*> hints;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
};

}  // namespace mageborn
