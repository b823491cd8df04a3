// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Grows the C heap now by at least `bytes` in one stretch, keeps it from
// being handed back, and asks the kernel to back that stretch with
// transparent huge pages where it allows them on request. The frame planes,
// allocated column by column at start-up, then land in it, and their first
// touch costs a handful of 2 MiB page faults instead of thousands of 4 KiB
// ones. Only a hint: allocation works as before where it is not supported.
// Returns whether the kernel took the hint.
bool PrepareHugePageHeap(std::size_t bytes);
