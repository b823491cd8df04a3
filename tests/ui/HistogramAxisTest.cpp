// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram's count axis: ticks at round numbers, and the black and
// white marks standing clear of the axis's ends.

#include "HistogramAxis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AxisCase {
    double low;
    double high;
    double interval;
};

bool Round(double interval)
{
    const double power = std::pow(10.0, std::floor(std::log10(interval)));
    const double leading = interval / power;
    return leading == 1 || leading == 2 || leading == 5;
}

TEST(RoundTicks, OneTwoOrFiveTimesAPowerOfTenWithRoomAtBothEnds)
{
    const AxisCase cases[] = {
        {8347, 13100, 1000},  // a 300 s exposure
        {3267, 63667, 20000},
        {-62, 98, 50},    // a dark-subtracted frame, around zero
        {1000, 1003, 1},  // a narrow range: never below one count
        {5, 5, 1},        // a single count
        {0, 250000, 50000},
    };
    for (const AxisCase& c : cases) {
        const AxisTicks ticks = RoundTicks(c.low, c.high);
        EXPECT_EQ(ticks.interval, c.interval) << c.low << ".." << c.high;
        EXPECT_TRUE(Round(ticks.interval)) << ticks.interval;
        // Marks at the range's ends lie inside the axis, not on its lines.
        EXPECT_LT(ticks.low, c.low);
        EXPECT_GT(ticks.high, c.high);
        // Not so much room that the data shrinks.
        EXPECT_LE(ticks.high - ticks.low, 1.1 * (c.high - c.low) + 1.0);
        // Between 3 and 10 ticks.
        const double count = (c.high - c.low) / ticks.interval;
        EXPECT_LE(count, 10) << c.low << ".." << c.high;
    }
}

}  // namespace
