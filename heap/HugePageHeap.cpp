// SPDX-License-Identifier: GPL-3.0-or-later
#include "HugePageHeap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Allocates small blocks (below the mmap threshold, so they come from the
// heap) until the break moves, so that the heap grows now, by the top pad.
void GrowHeap()
{
    constexpr std::size_t block = 32 * 1024;
    constexpr int enough = 64;  // more than the free top of a fresh heap holds
    // On the stack: a preparation that only saves time must not itself be
    // what fails when memory is short.
    void* blocks[enough];
    int taken = 0;
    void* const before = sbrk(0);
    while (taken < enough && sbrk(0) == before) {
        blocks[taken] = std::malloc(block);
        if (blocks[taken] == nullptr)
            break;
        ++taken;
    }
    for (int i = 0; i < taken; ++i)
        std::free(blocks[i]);
}

}  // namespace

bool PrepareHugePageHeap(std::size_t bytes)
{
    if (bytes > (std::size_t{1} << 30))
        return false;
    // Each growth of the heap adds `bytes` to what it needs, and a free
    // keeps twice that at the top before giving memory back.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    GrowHeap();

    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    // The main arena is one contiguous stretch of `arena` bytes ending at
    // the break; huge pages can only cover whole aligned 2 MiB inside it.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto size = static_cast<std::uintptr_t>(mallinfo2().arena);
    if (end == static_cast<std::uintptr_t>(-1) || size > end)
        return false;
    const std::uintptr_t begin = (end - size + hugePage - 1) & ~(hugePage - 1);
    if (begin >= end)
        return false;
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0;
}

#else

bool PrepareHugePageHeap(std::size_t)
{
    return false;
}

#endif
