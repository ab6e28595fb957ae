#pragma once

#include <string_view>

namespace mageborn {

// The class name of T as the compiler spells it, without its namespaces' noise.
template <typename T>
constexpr std::string_view ClassNameOf() {
  std::string_view name = __PRETTY_FUNCTION__;  // "... ClassNameOf() [with T = mageborn::X; ...]"
  const auto from = name.find("T = ");
  if (from == std::string_view::npos) return "?";
  name.remove_prefix(from + 4);
  const auto to = name.find_first_of(";]");
  return name.substr(0, to);
}

// A singleton asked for while none exists is a programming error: stop here, naming it, instead
// of crashing later through a null reference (in release builds too).
[[noreturn]] void FailMissingSingleton(std::string_view className);

}  // namespace mageborn
