// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Statistics of the raw counts over the whole frame or a rectangle of it:
// what the statistics window shows and `starloom-sim --stats` prints, from
// one computation so that the two always agree. No Qt here.

#include "Planes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A rectangle of pixels: its top-left pixel and its size.
struct FrameRegion {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;

    bool operator==(const FrameRegion&) const = default;
};

// The whole frame of the engine as a region.
FrameRegion WholeFrame();

// True when `region` holds at least one pixel and every one of them lies in
// a frame of `frameWidth` x `frameHeight` pixels.
bool RegionInside(const FrameRegion& region, std::int32_t frameWidth, std::int32_t frameHeight);

struct CountStatistics {
    std::int64_t pixels;
    double mean;
    // The sample standard deviation (divided by N - 1): a region is a sample
    // of the sky it shows. A single pixel has none.
    std::optional<double> stddev;
    std::int32_t min;
    std::int32_t max;
    // The middle value; for an even count, the mean of the two middle ones.
    double median;
};

// The counts of `region`, every pixel once, column by column.
// REQUIRES: RegionInside(region, FrameWidth, FrameHeight) for `plane`'s frame.
std::vector<std::int32_t> CountsIn(IntPlane plane, const FrameRegion& region);

// REQUIRES: RegionInside(region, FrameWidth, FrameHeight) for `plane`'s frame.
CountStatistics MeasureCounts(IntPlane plane, const FrameRegion& region);

// A real with two decimals, the same in every locale and C++ library:
// "1016.25", "-3.50", rounded as printf("%.2f") rounds in the C locale. A
// value that rounds to zero is "0.00", never "-0.00". NaN is "nan", the
// infinities "inf" and "-inf"; magnitudes of 2^100 and more, far beyond any
// count, also "nan".
std::string TwoDecimals(double value);

// Name and value of pixels, mean, stddev, min, max and median, in that
// order: whole numbers as they are, mean, stddev and median with two
// decimals, a missing stddev as "nan".
using StatisticsField = std::pair<const char*, std::string>;
std::array<StatisticsField, 6> StatisticsFields(const CountStatistics& statistics);

// The fields as one "name=value" line each.
std::string StatisticsLines(const CountStatistics& statistics);
