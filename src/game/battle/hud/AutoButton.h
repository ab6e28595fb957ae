#pragma once

#include "engine/core/Component.h"

namespace mageborn {

// Toggles auto-hunt and shows its effect while it runs.
class AutoButton : public engine::Component {
 public:
  engine::GameObject* autoEffect = nullptr;

  void OnClickButton();

 protected:
  void Start() override;
};

}  // namespace mageborn
