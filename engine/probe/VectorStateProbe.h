// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For tests and benchmarks only, never linked into the programs: puts the
// CPU in the state that library code can leave behind (non-zero upper halves
// of the vector registers), and reads back whether it is in that state.

// Whether this CPU can be put in that state: x86-64 with AVX (and the
// operating system saving it).
bool CanDirtyUpperVectorState();

// Fills a whole vector register with ones: all 512 bits of zmm0 where the
// CPU has AVX-512, all 256 bits of ymm0 otherwise, and leaves it so, as a
// library that forgets its vzeroupper does. Does nothing where
// CanDirtyUpperVectorState() is false.
void DirtyUpperVectorState();

// Whether the CPU can say if the upper state is in use (XGETBV with ECX = 1).
bool CanReadUpperVectorState();

// Whether the upper halves of ymm0..15 (and zmm0..15) are marked in use,
// that is possibly non-zero. False where CanReadUpperVectorState() is false.
bool UpperVectorStateInUse();
