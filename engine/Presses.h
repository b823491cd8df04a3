// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two buttons of the main window as engine calls, for every caller that
// plays presses without a window (the replay tool, tests, benchmarks) and for
// the window itself.

#include <cstdint>

// The three slider positions at the moment of a press.
struct SliderPositions {
    std::int32_t exposureTime;    // 0..1000 s
    std::int32_t ccdTemperature;  // -50..20 degrees C
    std::int32_t skyMagnitude;    // 0..8
};

// Start: copies the positions, synthesises an exposure and stretches it.
void PressStart(const SliderPositions& at);

// Dark processing: with no exposure pending, does nothing at all and returns
// false; otherwise copies the positions, subtracts a dark, stretches the
// result and returns true.
bool PressDark(const SliderPositions& at);

// A frame with the shutter closed at the positions' exposure time and CCD
// temperature (the sky magnitude plays no part): draws a new dark and bias
// exactly as Dark processing does, the same draws in the same order, into
// CalibrationDark and BiasFrame, and subtracts nothing. The exposure waiting
// for a dark, RawFrame, the display and the conditions they were made at
// stay as they are. At 0 s it is a bias frame (CalibrationDark all zero).
void PressClosedShutter(const SliderPositions& at);
