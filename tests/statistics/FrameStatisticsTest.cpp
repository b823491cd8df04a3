// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of raw counts on small hand-made planes, where every value
// can be worked out on paper: regions at the edges, an even and an odd
// count, a single pixel, negative counts after a dark subtraction, and the
// text the tool prints. The full frame is checked against numpy by the
// tool's test.

#include "FrameStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A plane of `columns` column blocks, filled from rows given top to bottom,
// addressed [x][y] like the engine's.
class SmallPlane {
public:
    explicit SmallPlane(const std::vector<std::vector<std::int32_t>>& rows)
        : data(rows.front().size(), std::vector<std::int32_t>(rows.size()))
    {
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                data[x][y] = rows[y][x];
        for (auto& column : data)
            columns.push_back(column.data());
    }
    IntPlane plane() { return columns.data(); }

private:
    std::vector<std::vector<std::int32_t>> data;
    std::vector<std::int32_t*> columns;
};

// 4 columns x 3 rows.
SmallPlane Sample()
{
    return SmallPlane({
        {10, 20, 30, 40},
        {-5, 15, 25, 1000},
        {7, 7, 7, 7},
    });
}

struct Case {
    const char* what;
    FrameRegion region;
    std::int64_t pixels;
    double mean;
    std::optional<double> stddev;
    std::int32_t min, max;
    double median;
};

const Case Cases[] = {
    // Sorted, the whole plane is -5 7 7 7 7 10 | 15 20 25 30 40 1000.
    {"whole plane, even count", {0, 0, 4, 3}, 12, 1163.0 / 12, 284.6619872229115, -5, 1000, 12.5},
    {"one column, odd count", {1, 0, 1, 3}, 3, 14.0, 6.557438524302, 7, 20, 15.0},
    {"bottom-right corner", {2, 1, 2, 2}, 4, 259.75, 493.57294293751556, 7, 1000, 16.0},
    {"negative counts", {0, 1, 2, 1}, 2, 5.0, 14.142135623730951, -5, 15, 5.0},
    {"all equal", {0, 2, 4, 1}, 4, 7.0, 0.0, 7, 7, 7.0},
    {"a single pixel has no deviation", {3, 1, 1, 1}, 1, 1000.0, std::nullopt, 1000, 1000, 1000.0},
};

}  // namespace

TEST(FrameStatistics, MeasuresRegions)
{
    SmallPlane sample = Sample();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const CountStatistics s = MeasureCounts(sample.plane(), c.region);
        EXPECT_EQ(s.pixels, c.pixels);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
        ASSERT_EQ(s.stddev.has_value(), c.stddev.has_value());
        if (c.stddev) {
            EXPECT_NEAR(*s.stddev, *c.stddev, 1e-9 * (1 + *c.stddev));
        }
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.max, c.max);
        EXPECT_EQ(s.median, c.median);
    }
}

TEST(FrameStatistics, RegionMustLieInsideTheFrame)
{
    struct Inside {
        FrameRegion region;
        bool inside;
    };
    const Inside cases[] = {
        {{0, 0, 600, 400}, true},
        {{599, 399, 1, 1}, true},
        {{0, 0, 601, 400}, false},
        {{0, 1, 600, 400}, false},
        {{-1, 0, 10, 10}, false},
        {{0, -1, 10, 10}, false},
        {{10, 10, 0, 5}, false},
        {{10, 10, 5, -5}, false},
        // x + width wraps in 32 bits.
        {{100, 0, 2147483600, 10}, false},
    };
    for (const Inside& c : cases)
        EXPECT_EQ(RegionInside(c.region, 600, 400), c.inside)
            << c.region.x << "," << c.region.y << "," << c.region.width << "," << c.region.height;
}

TEST(FrameStatistics, PrintsOneLinePerFieldWithTwoDecimals)
{
    SmallPlane sample = Sample();
    EXPECT_EQ(StatisticsLines(MeasureCounts(sample.plane(), {0, 0, 4, 3})),
              "pixels=12\nmean=96.92\nstddev=284.66\nmin=-5\nmax=1000\nmedian=12.50\n");
    EXPECT_EQ(StatisticsLines(MeasureCounts(sample.plane(), {3, 1, 1, 1})),
              "pixels=1\nmean=1000.00\nstddev=nan\nmin=1000\nmax=1000\nmedian=1000.00\n");
}

TEST(FrameStatistics, TwoDecimalsRoundsToNearest)
{
    EXPECT_EQ(TwoDecimals(0.0), "0.00");
    EXPECT_EQ(TwoDecimals(2.675), "2.67");        // 2.67499999... in binary
    EXPECT_EQ(TwoDecimals(1016.125), "1016.12");  // exactly halfway: to even
    EXPECT_EQ(TwoDecimals(-3.5), "-3.50");
    EXPECT_EQ(TwoDecimals(119437.999), "119438.00");
}

// The text is worked out by hand, not by printf: it must round exactly as
// printf does (in the C locale these tests run in), for the whole range of
// counts, halves and values one ulp either side of a half included.
TEST(FrameStatistics, TwoDecimalsRoundsAsPrintfDoes)
{
    std::vector<double> values = {0.125,   0.375, 2.675,          1e-30,        0.0049999999999999999, 0.005,
                                  0.015,   1.005, 4294967295.995, 2147483647.0, 9007199254740993.0,    0x1p80,
                                  119437.5};
    values.push_back(0x1.fffffffffffffp99);  // the longest text: 33 digits
    for (double half : {0.125, 1016.125, 3.375, 0.625, 12345678.875})
        values.insert(values.end(), {std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
    // Means of whole counts: the quotients the statistics really show.
    std::mt19937_64 draw(20261213);
    for (int i = 0; i < 20000; ++i) {
        const auto sum = static_cast<std::int64_t>(draw() % (std::uint64_t{1} << 40)) - (std::int64_t{1} << 39);
        const auto pixels = static_cast<std::int64_t>(draw() % 240000) + 1;
        values.push_back(static_cast<double>(sum) / static_cast<double>(pixels));
    }
    for (double value : values) {
        for (double signed_value : {value, -value}) {
            char expected[512];
            std::snprintf(expected, sizeof expected, "%.2f", signed_value);
            std::string wanted = expected;
            if (wanted == "-0.00")
                wanted = "0.00";
            ASSERT_EQ(TwoDecimals(signed_value), wanted) << std::hexfloat << signed_value;
        }
    }
}

TEST(FrameStatistics, TwoDecimalsNamesWhatIsNoNumber)
{
    EXPECT_EQ(TwoDecimals(std::nan("")), "nan");
    EXPECT_EQ(TwoDecimals(HUGE_VAL), "inf");
    EXPECT_EQ(TwoDecimals(-HUGE_VAL), "-inf");
    EXPECT_EQ(TwoDecimals(0x1p100), "nan");
    EXPECT_EQ(TwoDecimals(-1e300), "nan");
}

TEST(FrameStatistics, TwoDecimalsShowsNoSignOnZero)
{
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {-0.0, "0.00"}, {-0.001, "0.00"}, {-0.004999, "0.00"}, {-0.005001, "-0.01"}, {-0.01, "-0.01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwoDecimals(c.value), c.shown) << c.value;
}
