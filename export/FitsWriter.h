// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame of the engine as a FITS primary image, built by cfitsio.

#include "PressLog.h"

#include <QByteArray>
#include <QString>

enum class FitsFrame {
    Raw,      // RawFrame: counts (dark-subtracted ones go negative)
    Display,  // DisplayFrame: BITPIX 8, grey levels 0..255
    Dark,     // trunc(BiasFrame + CalibrationDark): the dark frame, bias
              // included, that the last effective dark processing subtracted,
              // as a camera with its shutter closed records it
    Bias,     // BiasFrame: the bias frame of that dark
};

// The dark and bias frames: taken with the shutter closed at the last
// effective dark processing, so they need one.
constexpr bool IsCalibration(FitsFrame frame)
{
    return frame == FitsFrame::Dark || frame == FitsFrame::Bias;
}

// The whole file: FITS pixel (i, j) holds Frame[i - 1][400 - j], first row
// at the bottom (ROWORDER = 'BOTTOM-UP'). Counts are stored as unsigned
// 16-bit where they all fit, else as 32-bit floats, exactly (see
// FitsStorage.h). The header tells the kind of frame, its conditions, the
// software and one HISTORY card per press. No date or time goes in, so the
// same actions give the same bytes. Needs an exposure in `log`, and for Dark
// and Bias an effective dark processing.
// On failure returns an empty array and sets `error` to the reason.
QByteArray FitsFileBytes(FitsFrame frame, const PressLog& log, QString& error);
