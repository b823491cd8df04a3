// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a file stands in a calibration set, for the cards that set files
// carry beside those of a single export.

#include <cstdint>

struct SetPlace {
    std::int32_t frameNumber;  // 1 for the set's first file, in press order
};
