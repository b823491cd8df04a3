// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of the engine's frames a file holds.

enum class ExportFrame {
    Raw,      // RawFrame: counts (dark-subtracted ones go negative)
    Display,  // DisplayFrame: grey levels 0..255, as the window shows them
    Dark,     // trunc(BiasFrame + CalibrationDark): the dark frame, bias
              // included, that the last effective dark processing subtracted
              // or the last closed-shutter frame took, as a camera with its
              // shutter closed records it
    Bias,     // BiasFrame: the bias frame of that dark
};

// The dark and bias frames: taken with the shutter closed at the last
// effective dark processing or closed-shutter frame, so they need one.
constexpr bool IsCalibration(ExportFrame frame)
{
    return frame == ExportFrame::Dark || frame == ExportFrame::Bias;
}
