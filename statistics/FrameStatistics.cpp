// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameStatistics.h"

#include "Simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

FrameRegion WholeFrame()
{
    return {0, 0, FrameWidth, FrameHeight};
}

bool RegionInside(const FrameRegion& region, std::int32_t frameWidth, std::int32_t frameHeight)
{
    // In 64 bits: x + width must not wrap for a huge width.
    const std::int64_t right = std::int64_t{region.x} + region.width;
    const std::int64_t bottom = std::int64_t{region.y} + region.height;
    return region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0 && right <= frameWidth
           && bottom <= frameHeight;
}

std::vector<std::int32_t> CountsIn(IntPlane plane, const FrameRegion& region)
{
    std::vector<std::int32_t> counts;
    counts.reserve(static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height));
    for (std::int32_t x = region.x; x < region.x + region.width; ++x)
        counts.insert(counts.end(), plane[x] + region.y, plane[x] + region.y + region.height);
    return counts;
}

namespace {

// Sorts the counts partly, as far as the middle needs.
double Median(std::vector<std::int32_t>& counts)
{
    const std::size_t middle = counts.size() / 2;
    std::nth_element(counts.begin(), counts.begin() + middle, counts.end());
    const std::int64_t upper = counts[middle];
    if (counts.size() % 2 == 1)
        return static_cast<double>(upper);
    const std::int64_t lower = *std::max_element(counts.begin(), counts.begin() + middle);
    return static_cast<double>(lower + upper) / 2.0;
}

}  // namespace

CountStatistics MeasureCounts(IntPlane plane, const FrameRegion& region)
{
    std::vector<std::int32_t> counts = CountsIn(plane, region);
    CountStatistics result{};
    result.pixels = static_cast<std::int64_t>(counts.size());
    // The sum is exact in 64 bits (240,000 counts of at most 2^31), so the
    // mean is the correctly rounded quotient.
    std::int64_t sum = 0;
    for (std::int32_t v : counts)
        sum += v;
    result.mean = static_cast<double>(sum) / static_cast<double>(result.pixels);
    // Two passes: deviations from the mean rather than the sum of squares
    // minus the squared sum, which loses the noise of a sky of 100,000 counts.
    if (result.pixels > 1) {
        double squares = 0.0;
        for (std::int32_t v : counts) {
            const double deviation = static_cast<double>(v) - result.mean;
            squares += deviation * deviation;
        }
        result.stddev = std::sqrt(squares / static_cast<double>(result.pixels - 1));
    }
    const auto [lowest, highest] = std::minmax_element(counts.begin(), counts.end());
    result.min = *lowest;
    result.max = *highest;
    result.median = Median(counts);
    return result;
}

namespace {

// The magnitude `magnitude` (finite, below 2^128) in hundredths, rounded
// to the nearest, halves to even, as printf("%.2f") rounds: exactly, from
// the double's own binary value. A double is m * 2^e with a 53-bit whole m;
// in 128-bit whole numbers m * 100 / 2^-e is a quotient and a remainder.
unsigned __int128 Hundredths(double magnitude)
{
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // magnitude = mantissa / 2^shift
    if (shift <= 0)                   // a whole number: nothing to round
        return static_cast<unsigned __int128>(magnitude) * 100;
    if (shift >= 127)  // below 2^-74: rounds to zero
        return 0;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 100;
    unsigned __int128 quotient = scaled >> shift;
    const unsigned __int128 remainder = scaled - (quotient << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0))
        ++quotient;
    return quotient;
}

}  // namespace

std::string TwoDecimals(double value)
{
    // Worked out here rather than by printf, which writes the locale's
    // decimal mark, or to_chars, which not every C++ library has for reals
    // (the browser build's lacks it): the same text everywhere.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const double magnitude = std::fabs(value);
    if (magnitude >= 0x1p100)  // far beyond any count; the hundredths would not fit
        return "nan";
    const unsigned __int128 hundredths = Hundredths(magnitude);
    // Written backwards, last digit first, into a buffer that fits the
    // longest text (33 digits of hundredths below 2^100, a point and a
    // sign): joining strings instead makes GCC 12 at -O3 warn falsely of
    // overlapping copies.
    std::array<char, 40> text{};
    std::size_t start = text.size();
    unsigned __int128 rest = hundredths;
    for (int place = 0; place < 3 || rest != 0; ++place) {
        if (place == 2)
            text[--start] = '.';
        text[--start] = static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    }
    // A small negative mean such as -0.001 rounds to zero; "-0.00" would read
    // as a value below zero that the figures do not show.
    if (value < 0 && hundredths != 0)
        text[--start] = '-';
    return std::string(text.data() + start, text.size() - start);
}

std::array<StatisticsField, 6> StatisticsFields(const CountStatistics& s)
{
    return {{
        {"pixels", std::to_string(s.pixels)},
        {"mean", TwoDecimals(s.mean)},
        {"stddev", s.stddev ? TwoDecimals(*s.stddev) : std::string("nan")},
        {"min", std::to_string(s.min)},
        {"max", std::to_string(s.max)},
        {"median", TwoDecimals(s.median)},
    }};
}

std::string StatisticsLines(const CountStatistics& statistics)
{
    std::string lines;
    for (const auto& [name, value] : StatisticsFields(statistics))
        lines += std::string(name) + "=" + value + "\n";
    return lines;
}
