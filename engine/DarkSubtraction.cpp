// SPDX-License-Identifier: GPL-3.0-or-later
#include "DarkSubtraction.h"

#include "Random.h"
#include "SensorNoise.h"
#include "State.h"
#include "VectorState.h"

#include <cstdint>

void DrawCalibrationFrames()
{
    // Full SSE speed whatever vector state the caller left behind (VectorState.h).
    ClearUpperVectorState();
    DrawDarkSignal(CalibrationDark);
    DrawBiasFrame();  // the new bias stays: later exposures carry it
}

void SubtractDark()
{
    if (DarkPending != 1)
        return;
    DrawCalibrationFrames();
    for (std::int32_t x = 0; x < FrameWidth; ++x)
        for (std::int32_t y = 0; y < FrameHeight; ++y) {
            const std::int32_t counts = RawFrame[x][y] - BiasFrame[x][y];
            RawFrame[x][y] = Trunc(counts - CalibrationDark[x][y]);
        }
    DarkPending = 0;
}
