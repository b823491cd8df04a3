// SPDX-License-Identifier: GPL-3.0-or-later
#include "VectorStateProbe.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cpuid.h>

#include <cstdint>

namespace {

// The processor's "in use" bits for the AVX state components: bit 2 for the
// upper halves of ymm0..15, bit 6 for bits 256..511 of zmm0..15.
constexpr std::uint64_t UpperHalvesInUse = (1u << 2) | (1u << 6);

bool HasAvx()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}

bool HasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
}

}  // namespace

bool CanDirtyUpperVectorState()
{
    return HasAvx();
}

void DirtyUpperVectorState()
{
    // Inline assembly, so that the compiler knows nothing of the register's
    // width and adds no vzeroupper of its own after it.
    if (HasAvx512())
        asm volatile("vpternlogd $0xff, %%zmm0, %%zmm0, %%zmm0" ::: "xmm0");
    else if (HasAvx())
        asm volatile("vcmpps $0x0f, %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}

bool CanReadUpperVectorState()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // CPUID leaf 0xD, sub-leaf 1, EAX bit 2: XGETBV with ECX = 1 exists.
    return HasAvx() && __get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) != 0 && (eax & (1u << 2)) != 0;
}

bool UpperVectorStateInUse()
{
    if (!CanReadUpperVectorState())
        return false;
    std::uint32_t low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return ((static_cast<std::uint64_t>(high) << 32 | low) & UpperHalvesInUse) != 0;
}

#else

bool CanDirtyUpperVectorState()
{
    return false;
}

void DirtyUpperVectorState() {}

bool CanReadUpperVectorState()
{
    return false;
}

bool UpperVectorStateInUse()
{
    return false;
}

#endif
