// SPDX-License-Identifier: GPL-3.0-or-later
#include "HugePageHeap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void ReserveHeapInOneStep(std::size_t bytes)
{
    // Keeping as much free at the top when the heap shrinks keeps the
    // stretch from being handed back between start-up's allocations.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
}

void PreferHugePagesForHeap()
{
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    // The main arena is one contiguous stretch of `arena` bytes ending at
    // the break; huge pages can only cover whole aligned 2 MiB inside it.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto size = static_cast<std::uintptr_t>(mallinfo2().arena);
    if (end == static_cast<std::uintptr_t>(-1) || size > end)
        return;
    const std::uintptr_t begin = (end - size + hugePage - 1) & ~(hugePage - 1);
    if (begin >= end)
        return;
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

#else

void ReserveHeapInOneStep(std::size_t) {}
void PreferHugePagesForHeap() {}

#endif
