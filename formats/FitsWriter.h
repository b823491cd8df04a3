// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame of the engine as a FITS primary image, built by cfitsio, in Qt's
// bytes and strings for the window and the replay tool: the file is
// FitsFile.h's, which the web page's build makes too.

#include "ExportFrame.h"
#include "PressLog.h"
#include "SetPlace.h"

#include <QByteArray>
#include <QString>

// The whole file: FITS pixel (i, j) holds Frame[i - 1][400 - j], first row
// at the bottom (ROWORDER = 'BOTTOM-UP'). Counts are stored as unsigned
// 16-bit where they all fit, else as 32-bit floats, exactly (see
// FitsStorage.h). The header tells the kind of frame, its conditions, the
// software and one HISTORY card per press. No date or time goes in, so the
// same actions give the same bytes. Raw and Display need an exposure in
// `log`; Dark and Bias an effective dark processing or a closed-shutter frame.
// On failure returns an empty array and sets `error` to the reason; running
// out of memory throws std::bad_alloc.
QByteArray FitsFileBytes(ExportFrame frame, const PressLog& log, QString& error);

// The same file as one of a set: with the set's cards too (FitsHeader.h).
QByteArray FitsSetFileBytes(ExportFrame frame, const PressLog& log, const SetPlace& place, QString& error);
