/*
 * Turns a held press into a run of events. PointerDown starts a coroutine on the shared
 * RoutineExecuter, and the ways of ending it meet in Stop, which cancels it and empties the
 * handle. The coroutine lives on another object and keeps a plain pointer to this one, so Stop has
 * to run before the button is gone.
 */
#include "game/screens/shell/ContinueOpenButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/RoutineExecuter.h"

namespace mageborn {

void ContinueOpenButton::Awake() {
  buttonGraphic_ = GetComponent<engine::Graphic>();
  // Taken once, before any press, so the pressed tint is not mistaken for the normal colour.
  if (buttonGraphic_) originColor_ = buttonGraphic_->color;
  if (auto* button = GetComponent<engine::Button>()) {
    Own(button->onPointerDown.Subscribe([this] { PointerDown(); }));
    Own(button->onPointerUp.Subscribe([this] { PointerUp(); }));
  }
  Own(engine().applicationPaused.Subscribe([this](bool paused) {
    if (paused) PointerUp();
  }));
}

void ContinueOpenButton::OnEnable() {
  if (buttonGraphic_) buttonGraphic_->color = originColor_;
}

void ContinueOpenButton::OnDisable() { PointerUp(); }
void ContinueOpenButton::OnDestroy() { Stop(); }

void ContinueOpenButton::Update() {
  if (!repeating()) return;
  int held = 0;
  for (const engine::Pointer& p : engine().input().pointers()) held += p.held ? 1 : 0;
  if (held > 1) PointerUp();
}

void ContinueOpenButton::PointerDown() {
  // A second press without a release would otherwise overwrite the handle and leave the earlier
  // repeat running.
  Stop();
  autoClickRoutine = RoutineExecuter::Instance().StartRoutine(Repeat(this));
  if (buttonGraphic_) buttonGraphic_->color = pressedColor;
}

void ContinueOpenButton::PointerUp() {
  Stop();
  if (buttonGraphic_) buttonGraphic_->color = originColor_;
}

bool ContinueOpenButton::repeating() const {
  return autoClickRoutine && scene().manager().routines().IsRunning(autoClickRoutine);
}

void ContinueOpenButton::Stop() {
  if (!autoClickRoutine) return;
  // Null: the host may be gone first while the game shuts down.
  if (RoutineExecuter* host = RoutineExecuter::InstanceOrNull()) {
    host->StopRoutine(autoClickRoutine);
  }
  autoClickRoutine = {};
}

// Checked at each tick: clearing canExecute mutes a held button, and setting it again resumes the
// events without a new press.
void ContinueOpenButton::Fire() {
  if (canExecute) OnEvent.Emit();
}

// With the delays set here, events come at about 0, 0.5, 0.58 and 0.66 seconds.
engine::Routine ContinueOpenButton::Repeat(ContinueOpenButton* self) {
  self->Fire();
  co_await engine::Wait(self->firstDelay);
  while (true) {
    self->Fire();
    co_await engine::Wait(self->clickDelay);
  }
}

}  // namespace mageborn
