// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's loops (the square roots and arithmetic of its deviates, its
// table look-ups and conversions) run as legacy SSE code (the build targets
// plain x86-64). Library code that a program runs before the engine (Qt's,
// for one) can leave the upper halves of the AVX registers non-zero. On many Intel CPUs, those with AVX-512 above all,
// every SSE instruction then pays for merging with that upper state, and an
// exposure takes ten times as long, with the same result.

// Zeroes the upper halves of the vector registers (vzeroupper) where the CPU
// has AVX; elsewhere does nothing. Called where each of the engine's heavy
// operations begins. Frames are unaffected: no value the engine holds lives
// in those upper halves.
void ClearUpperVectorState();
