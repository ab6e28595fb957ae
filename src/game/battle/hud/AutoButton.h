#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/reactive/Observable.h"

namespace mageborn {

// Toggles auto-hunt and shows its effect while it runs. It reads the mode and pulls the switch it
// is given, so the controls never reach into auto-hunt itself.
class AutoButton : public engine::Component {
 public:
  // `autoEffect` is shown while auto-hunt runs (may be null).
  AutoButton(const engine::Observable<bool>& autoMode, std::function<void(bool)> setAuto,
             engine::GameObject* autoEffect)
      : autoEffect(autoEffect), autoMode_(autoMode), setAuto_(std::move(setAuto)) {}

  engine::GameObject* const autoEffect;

  void OnClickButton();

 protected:
  void Start() override;

 private:
  const engine::Observable<bool>& autoMode_;
  std::function<void(bool)> setAuto_;
};

}  // namespace mageborn
