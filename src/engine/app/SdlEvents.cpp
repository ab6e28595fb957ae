/*
 * Maps SDL key codes to the engine's Key values, by offset for letters, digits and function keys
 * and by a switch for the rest.
 */
#include "engine/app/SdlEvents.h"

namespace mageborn::engine {

Key KeyFromSdl(SDL_Keycode code) {
  // Works only while Key lists A to Z in unbroken order, as SDL does: SDLK_c is 2 past SDLK_a and
  // gives Key::A + 2. The digits and F1 to F12 depend on the same rule.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    // The phone's back key arrives as AC_BACK.
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    // Both Enter keys give one value, so the game cannot tell them apart.
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    default:
      // EventPump drops Unknown, so a key missing here never reaches Input.
      return Key::Unknown;
  }
}

}  // namespace mageborn::engine
