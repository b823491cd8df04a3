// SPDX-License-Identifier: GPL-3.0-or-later
// A frame with the shutter closed: the dark and bias that Dark processing
// would draw, drawn the same way, with the waiting exposure left alone.

#include "FrameLaws.h"
#include "FreshEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Sequence {
    const char* name;
    std::vector<Press> before;  // the presses before the closed-shutter frame
};

// With a light waiting, after a dark took effect, and before any Start.
const Sequence Sequences[] = {
    {"LightWaiting", {Start(300, -10, 4)}},
    {"AfterDarkProcessing", {Start(600, 0, 6), Dark(600, 0, 6)}},
    {"AtLaunch", {}},
};

TEST(ClosedShutter, DrawsWhatDarkProcessingWouldAndKeepsTheExposure)
{
    for (const Sequence& sequence : Sequences) {
        SCOPED_TRACE(sequence.name);
        std::vector<Press> closed = sequence.before, dark = sequence.before;
        closed.push_back(Closed(60, -20));
        // Where a light waits, Dark processing at the same settings is the
        // comparison: the same draws, only the subtraction is missing.
        const auto withClosed = PlayFromLaunch(closed);
        const EngineSnapshot& before = withClosed.at(withClosed.size() - 2);
        const EngineSnapshot& after = withClosed.back();
        ExpectExposureKept(before, after);
        EXPECT_EQ(DrawsBetween(before, after), 960'000);
        EXPECT_FALSE(SamePlane(before.bias, after.bias));

        if (before.darkPending == 1) {
            dark.push_back(Dark(60, -20, 4));
            const auto withDark = PlayFromLaunch(dark);
            const EngineSnapshot& darkened = withDark.back();
            EXPECT_EQ(darkened.randomState, after.randomState);
            EXPECT_TRUE(SamePlane(darkened.bias, after.bias));
            EXPECT_TRUE(SamePlane(darkened.calibrationDark, after.calibrationDark));
        }
    }
}

TEST(ClosedShutter, AtZeroSecondsItIsABiasFrame)
{
    const auto s = PlayFromLaunch({Start(300, -10, 4), Closed(0, 20)});
    const EngineSnapshot& after = s.back();
    for (const double counts : after.calibrationDark.values)
        ASSERT_EQ(counts, 0.0);
    EXPECT_TRUE(AllWithin(after.bias, 900, 1100));
}

// The light still waits: Dark processing after closed-shutter frames
// subtracts its own fresh dark from the unchanged light.
TEST(ClosedShutter, TheWaitingLightIsStillDarkProcessedAfterwards)
{
    const auto withClosed = PlayFromLaunch({Start(300, -10, 4), Closed(300, -10), Closed(0, -10), Dark(300, -10, 4)});
    const EngineSnapshot& exposed = withClosed.at(1);
    const EngineSnapshot& corrected = withClosed.back();
    EXPECT_EQ(corrected.darkPending, 0);
    EXPECT_TRUE(RawFrameIsDarkSubtracted(exposed.raw, corrected));
    EXPECT_TRUE(StretchFollowsRawFrame(corrected));
}

}  // namespace
