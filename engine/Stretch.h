// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Planes.h"

#include <cstdint>

// Maps RawFrame to grey levels 0..255 in DisplayFrame: black at the lowest
// raw value (never above 100000, kept in MinLevel), with a gain of
// 80 / (ExposureTime + 50). Draws nothing.
void StretchForDisplay();

// The counts a stretch shows as grey level 0 and the first it shows as 255.
struct StretchPoints {
    std::int32_t black;
    std::int32_t white;
};

// The lowest raw count that the stretch shows as grey level 255, given its
// black point and the exposure time it was made for.
std::int32_t WhiteCount(std::int32_t blackPoint, std::int32_t exposureTime);

// Raises every value below `low` to `low`, then lowers every value of `high`
// or more to `high`, over `columns` x `rows` of `plane`.
void ClampPlane(std::int32_t low, std::int32_t high, std::int32_t columns, std::int32_t rows, IntPlane& plane);
