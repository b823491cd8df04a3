// SPDX-License-Identifier: GPL-3.0-or-later
#include "Presses.h"

#include "DarkSubtraction.h"
#include "Exposure.h"
#include "State.h"
#include "Stretch.h"

#include <cstdint>

namespace {

void CopyPositions(const SliderPositions& at)
{
    ExposureTime = at.exposureTime;
    CcdTemperature = at.ccdTemperature;
    SkyMagnitude = at.skyMagnitude;
}

}  // namespace

void PressStart(const SliderPositions& at)
{
    CopyPositions(at);
    SynthesizeExposure();
    StretchForDisplay();
}

bool PressDark(const SliderPositions& at)
{
    if (DarkPending != 1)
        return false;
    CopyPositions(at);
    SubtractDark();
    StretchForDisplay();
    return true;
}

void PressClosedShutter(const SliderPositions& at)
{
    // The dark is drawn at the positions given, and the engine then goes on
    // with the conditions of the frame it shows, which the display stretch
    // and a later Dark processing read.
    const std::int32_t shownExposure = ExposureTime;
    const std::int32_t shownTemperature = CcdTemperature;
    ExposureTime = at.exposureTime;
    CcdTemperature = at.ccdTemperature;
    DrawCalibrationFrames();
    ExposureTime = shownExposure;
    CcdTemperature = shownTemperature;
}
