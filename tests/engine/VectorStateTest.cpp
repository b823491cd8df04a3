// SPDX-License-Identifier: GPL-3.0-or-later
// Each heavy operation of the engine starts from clean upper vector state,
// whatever its caller left: the engine's SSE code would otherwise run many
// times slower on CPUs that merge that state into every SSE instruction.
// Speed is not timed here; what is checked is the processor's own record
// (XGETBV with ECX = 1) of whether the upper halves are in use after each
// operation, which the engine's code, all SSE, never sets on its own.
//
// This program runs the engine in its own process and sets it up once.

#include "DarkSubtraction.h"
#include "Exposure.h"
#include "Presses.h"
#include "Random.h"
#include "Simulation.h"
#include "Stretch.h"
#include "VectorState.h"
#include "VectorStateProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class VectorState : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartRandomSource();
        DirtyUpperVectorState();
        SetUpSimulation();
        dirtyAfterSetUp = UpperVectorStateInUse();
    }

    void SetUp() override
    {
        if (!CanReadUpperVectorState())
            GTEST_SKIP() << "this CPU cannot report its upper vector state";
    }

    static inline bool dirtyAfterSetUp = true;
};

TEST_F(VectorState, ProbeSeesTheStateItLeavesAndItsClearing)
{
    DirtyUpperVectorState();
    ASSERT_TRUE(UpperVectorStateInUse()) << "the probe cannot dirty the state, so the other cases prove nothing";
    ClearUpperVectorState();
    EXPECT_FALSE(UpperVectorStateInUse());
}

TEST_F(VectorState, SetUpStartsClean)
{
    EXPECT_FALSE(dirtyAfterSetUp);
}

TEST_F(VectorState, EveryOperationStartsClean)
{
    const struct {
        std::string name;
        std::function<void()> operation;
    } cases[] = {
        {"SynthesizeExposure", [] { SynthesizeExposure(); }},
        {"StretchForDisplay", [] { StretchForDisplay(); }},
        {"SubtractDark", [] { SubtractDark(); }},  // the exposure above is still pending
        {"PressStart",
         [] {
             PressStart({300, -10, 4});
         }},
        {"PressDark",
         [] {
             ASSERT_TRUE(PressDark({300, -10, 4}));
         }},
    };
    for (const auto& c : cases) {
        DirtyUpperVectorState();
        c.operation();
        EXPECT_FALSE(UpperVectorStateInUse()) << c.name << " left the caller's upper state in use";
    }
}

}  // namespace
