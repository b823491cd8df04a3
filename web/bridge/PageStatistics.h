// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page's statistics panel shows, from the statistics code of the
// desktop's window and of `starloom-sim --stats`.

#include "FrameStatistics.h"
#include "Stretch.h"

#include <string>

// StatisticsLines of the region of RawFrame ("pixels=...\nmean=...\n...");
// empty when the region is not wholly inside the frame.
std::string RegionStatistics(const FrameRegion& region);

// The whole frame for the panel's histogram, as a JSON object:
//   {"black": B, "white": W, "first": F, "binWidth": N, "beyond": K,
//    "bins": [c0, c1, ...]}
// the stretch's black and white points and the histogram of RawFrame
// (FrameHistogram.h).
std::string FrameStatisticsJson(const StretchPoints& stretch);
