// SPDX-License-Identifier: GPL-3.0-or-later
// The data type a frame of counts takes in FITS, at the edges of each type:
// unsigned 16 bits where every count fits, floats where they are all
// exact, 32-bit integers beyond. Frames of the simulation reach the first
// two only (the tool tests show which); the last guards the promise that no
// count is ever rounded.

#include "FitsStorage.h"

#include <fitsio.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

struct Range {
    std::int32_t lowest, highest;
    int imageType;
};

void PrintTo(const Range& r, std::ostream* os)
{
    *os << r.lowest << ".." << r.highest;
}

constexpr std::int32_t Exact = 1 << 24;  // 16,777,216
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

class FitsStorage : public testing::TestWithParam<Range> {};

TEST_P(FitsStorage, TakesTheTypeThatHoldsEveryCount)
{
    EXPECT_EQ(FitsImageTypeFor(GetParam().lowest, GetParam().highest), GetParam().imageType);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FitsStorage,
                         testing::Values(Range{0, 0, USHORT_IMG}, Range{0, 65535, USHORT_IMG},
                                         Range{957, 28500, USHORT_IMG}, Range{-1, 100, FLOAT_IMG},
                                         Range{0, 65536, FLOAT_IMG}, Range{-62, 63, FLOAT_IMG},
                                         Range{-Exact, Exact, FLOAT_IMG}, Range{0, Exact + 1, LONG_IMG},
                                         Range{-Exact - 1, 0, LONG_IMG}, Range{Min, Max, LONG_IMG}));

}  // namespace
