#include "engine/platform/Allocator.hpp"

#include <malloc.h>

namespace engine {

void TuneAllocator() {
#if defined(__GLIBC__)
    // Setting the threshold also turns glibc's sliding threshold off.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace engine
