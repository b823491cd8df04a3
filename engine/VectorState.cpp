// SPDX-License-Identifier: GPL-3.0-or-later
#include "VectorState.h"

// Why vzeroupper rather than compiling the loops for AVX: a build for one
// instruction set, or for several chosen at run time, would have to be shown
// to round exactly as the portable one does, and the program must still run
// on a CPU without AVX. One vzeroupper
// per operation costs a few cycles and changes no instruction of the
// arithmetic. It is emitted only inside a function compiled for AVX and
// called only when the CPU (and the operating system) support AVX, so the
// program still runs on a CPU without it; other architectures have no such
// penalty and compile the empty version.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace {

[[gnu::target("avx")]] void ZeroUpperHalves()
{
    _mm256_zeroupper();
}

bool CpuHasAvx()
{
    // A function-local static: the answer is asked for once, and not before
    // the CPU model has been read, whatever the order of static construction.
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return hasAvx;
}

}  // namespace

void ClearUpperVectorState()
{
    if (CpuHasAvx())
        ZeroUpperHalves();
}

#else

void ClearUpperVectorState() {}

#endif
