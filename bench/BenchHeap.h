// The heap in use, for the benchmarks that measure what a repeated action
// leaves behind.
#pragma once

#include <cstddef>
#include <malloc.h>

// Bytes of the heap in use, after freed memory went back.
inline std::size_t HeapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}
