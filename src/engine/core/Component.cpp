/*
 * Reaches the engine's services through the owning object: from object to scene, then to the
 * engine or the routine runner. The owner pointer is not checked, so these calls need a component
 * that is already attached, not one still in its constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace mageborn::engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
Input& Component::input() const { return engine().input(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag changes even during destruction, but the scene is then no longer asked to update the
  // object's state.
  if (!destroying_) object_->scene().Reconcile(*object_);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroying_ || !object_->activeInHierarchy()) {
    Log::Warning("routine not started: '{}' is inactive", object_->name());
    return {};
  }
  return object_->scene().manager().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  object_->scene().manager().routines().Stop(handle);
  // Cleared so the caller does not keep a handle to a stopped routine.
  handle = {};
}

void Component::StopAllRoutines() { object_->scene().manager().routines().StopAll(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return object_->scene().manager().routines().IsRunning(handle);
}

}  // namespace mageborn::engine
