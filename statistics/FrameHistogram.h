// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The histogram of RawFrame that the statistics window draws, in the
// desktop window and in the web page alike.

#include <cstdint>
#include <vector>

struct Histogram {
    std::int32_t first;     // lowest count of the first bin
    std::int64_t binWidth;  // counts per bin
    std::vector<std::int64_t> bins;
    std::int64_t beyond;  // pixels brighter than the last bin
};

// At most this many bins, so that each stays wide enough to see.
constexpr std::int64_t MostBins = 200;

// The counts of RawFrame from `lowest` (its darkest pixel) up to the white
// point `white`, or further when more than one pixel in a thousand lies
// above it, in at most MostBins bins of equal width.
// REQUIRES: lowest <= highest, the frame's darkest and brightest counts.
Histogram MakeHistogram(std::int32_t lowest, std::int32_t highest, std::int32_t white);
