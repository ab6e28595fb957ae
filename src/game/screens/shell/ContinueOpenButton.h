#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Signal.h"

namespace mageborn {

namespace engine {
class Graphic;
}

// Fires its action on press, again after half a second and then every clickDelay while held.
// The repeat runs on the shared routine host; it stops on release, on a second finger, when
// the app pauses, and when the button is hidden or destroyed (a hidden button cannot be let go).
class ContinueOpenButton : public engine::Component {
 public:
  engine::Signal<> OnEvent;
  const float clickDelay = 0.08f;
  const float firstDelay = 0.5f;
  bool canExecute = true;
  const engine::Color pressedColor{0.75f, 0.75f, 0.75f, 1};

  void PointerDown();
  void PointerUp();
  bool repeating() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // The button's own picture, darkened while held.
  engine::Ref<engine::Graphic> buttonGraphic_;
  engine::Color originColor_ = engine::Color::White();
  static engine::Routine Repeat(ContinueOpenButton* self);
  void Fire();
  void Stop();

  engine::RoutineHandle autoClickRoutine;
};

}  // namespace mageborn
