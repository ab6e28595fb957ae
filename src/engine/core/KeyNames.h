#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Input.h"

namespace mageborn::engine {

// Keys by the names a person writes them: "Left", "Space", "Escape" (or "Back"), "Return" (or
// "Enter"), letters "A".."Z", digits "0".."9", "F1".."F12". Case does not matter.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace mageborn::engine
