#include "platform/Memory.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vorn {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks up to the largest size the allocator lets come from its heap (32 MB
  // on 64-bit systems) come from it rather than from maps of their own, which
  // go back to the system when freed; and the heap is not cut back.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

}  // namespace vorn
