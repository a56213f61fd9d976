#include "engine/platform/HeapPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
  // Fixed thresholds turn glibc's sliding ones off: blocks of 64 KiB and more are mapped on their own (a text
  // line's picture is 20 to 600 KiB), and free space above 1 MiB at the heap's top goes back to the system.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace engine
