// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Makes the next growth of the C heap at least `bytes` in one step, so that
// the frame planes, allocated column by column at start-up, land in one
// stretch of heap that PreferHugePagesForHeap can then cover.
void ReserveHeapInOneStep(std::size_t bytes);

// Asks the kernel to back the untouched part of the C heap with transparent
// huge pages, where it allows them on request: the planes' first touch then
// costs a handful of 2 MiB page faults instead of thousands of 4 KiB ones.
// Only a hint; does nothing where it is not supported.
void PreferHugePagesForHeap();
