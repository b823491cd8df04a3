// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame of the engine as a FITS primary image, built by cfitsio: plain
// C++ without Qt, so that the browser build compiles this very code to
// WebAssembly and its downloads are the desktop's files byte for byte.

#include "ExportFrame.h"
#include "PressLog.h"
#include "SetPlace.h"

#include <cstdint>
#include <string>
#include <vector>

// The whole file: FITS pixel (i, j) holds Frame[i - 1][400 - j], first row
// at the bottom (ROWORDER = 'BOTTOM-UP'). Counts are stored as unsigned
// 16-bit where they all fit, else as 32-bit floats, exactly (see
// FitsStorage.h). The header tells the kind of frame, its conditions, the
// software and one HISTORY card per press. No date or time goes in, so the
// same actions give the same bytes. Raw and Display need an exposure in
// `log`; Dark and Bias an effective dark processing or a closed-shutter frame.
// With `place`, the file is one of a set and carries the set's cards too
// (FitsHeader.h).
// On failure returns no bytes and sets `error` to the reason; running out
// of memory throws std::bad_alloc.
std::vector<std::uint8_t> FitsFileData(ExportFrame frame, const PressLog& log, const SetPlace* place,
                                       std::string& error);

// The file alone, not one of a set: the writer of the FITS rows of the
// table of export formats (ExportFormatTable.h).
std::vector<std::uint8_t> FitsImageFile(ExportFrame frame, const PressLog& log, std::string& error);
