/*
 * Prints which singleton was missing to stderr, then aborts the process.
 */
#include "game/framework/MissingSingleton.h"

#include <cstdio>
#include <cstdlib>

namespace mageborn {

void FailMissingSingleton(std::string_view className) {
  // A string_view need not be zero-terminated, so its length bounds the print.
  std::fprintf(stderr, "%.*s::Instance() called while no %.*s exists\n", static_cast<int>(className.size()),
               className.data(), static_cast<int>(className.size()), className.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace mageborn
