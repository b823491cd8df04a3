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
    int ticks;  // the labelled lines the axis shows
};

// The ticks on the axis: the multiples of the interval inside its range,
// as the chart places them (its tick anchor is 0).
int TicksOn(const AxisTicks& axis)
{
    return static_cast<int>(std::floor(axis.high / axis.interval) - std::ceil(axis.low / axis.interval)) + 1;
}

bool Round(double interval)
{
    const double power = std::pow(10.0, std::floor(std::log10(interval)));
    const double leading = interval / power;
    return leading == 1 || leading == 2 || leading == 5;
}

TEST(RoundTicks, OneTwoOrFiveTimesAPowerOfTenWithRoomAtBothEnds)
{
    const AxisCase cases[] = {
        {8347, 13100, 1000, 5},  // a 300 s exposure
        {3267, 63667, 20000, 3},
        {-62, 98, 50, 4},    // a dark-subtracted frame, around zero
        {1000, 1003, 1, 4},  // a narrow range: never below one count
        {5, 5, 1, 1},        // a single count
        {0, 250000, 50000, 6},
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
        // About six labels: enough to read a count off, few enough that
        // they never crowd into one another.
        EXPECT_EQ(TicksOn(ticks), c.ticks) << c.low << ".." << c.high;
    }
}

// Whatever the frame: from a few counts wide to a million, anywhere on
// the count scale, at least two labels to read a count off between them
// and, for `most` asked for, never more than one beyond it, so that they
// do not crowd into one another.
TEST(RoundTicks, BetweenTwoLabelsAndOneMoreThanAskedForOverAnyRange)
{
    for (const int most : {5, 6, 10})
        for (const double low : {-300.0, 0.0, 987.0, 8347.0})
            for (double span = 1; span < 2e6; span *= 1.37) {
                const AxisTicks ticks = RoundTicks(low, low + span, most);
                EXPECT_GE(TicksOn(ticks), 2) << low << " + " << span << ", " << most;
                EXPECT_LE(TicksOn(ticks), most + 1) << low << " + " << span << ", " << most;
            }
}

}  // namespace
