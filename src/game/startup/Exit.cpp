/*
 * Asks the engine to quit on an Update that finds Escape down.
 */
#include "game/startup/Exit.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace mageborn {

void Exit::Update() {
  if (input().GetKey(engine::Key::Escape)) engine().Quit();
}

}  // namespace mageborn
