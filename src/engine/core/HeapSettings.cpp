#include "engine/core/HeapSettings.h"

#include <cstdlib>  // names the C library, so the check below can see it

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mageborn::engine {

void HeapSettings::ReturnLargeBlocks() {
#if defined(__GLIBC__)
  constexpr int kLargeBlock = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace mageborn::engine
