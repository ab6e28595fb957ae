#pragma once

#include <SDL.h>

#include "engine/core/Input.h"

namespace mageborn::engine {

// The platform's key codes in our own names; Unknown for keys the game does not use.
Key KeyFromSdl(SDL_Keycode code);

}  // namespace mageborn::engine
