/*
 * Asks glibc to trim its heap; without glibc, does nothing.
 */
#include "release_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
