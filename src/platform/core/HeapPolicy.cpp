#include "platform/core/HeapPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace turnery {

void KeepHeapForTheGame() {
#if defined(__GLIBC__)
    // Setting either also stops glibc moving the mapping threshold on its own.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

}  // namespace turnery
