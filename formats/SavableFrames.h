// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frames a user saves from the window's File menu or the web page,
// described once: the name proposed for the file and the title of the
// dialog that asks where. The window and the page both read them, so the
// two propose the same names.

#include "ExportFormatTable.h"
#include "ExportFrame.h"
#include "PressLog.h"

#include <span>
#include <string>
#include <string_view>

struct SavableFrame {
    ExportFrame frame;
    // The start of the proposed name, before the conditions: "starloom-dark-".
    const char* namePrefix;
    // The title of its Save dialog, translated in the main window's
    // context, "TMainPanel", where the window and the page look it up.
    const char* dialogTitle;
};

// The light as counted, the light as shown, the dark and the bias.
std::span<const SavableFrame> SavableFrames();

const SavableFrame& SavableFrameOf(ExportFrame frame);

// Whether the two frames are saved from one dialog: the light as counted
// and as shown are (File > Save image), the format chosen by the name's
// ending; the dark and the bias each have their own.
bool SavedTogether(ExportFrame a, ExportFrame b);

// The name proposed for a file of `frame` with the ending `ending`
// (without its dot): "starloom-300s-minus10C-mag4.fits",
// "starloom-dark-300s-minus10C.fits", "starloom-bias-0s-minus10C.fits".
// Empty while there is nothing of the kind to save (no exposure yet; no
// dark or bias yet).
std::string ProposedFileName(ExportFrame frame, const PressLog& log, std::string_view ending);

// The same for a row of the table of export formats, with its usual ending.
std::string ProposedFileName(const ExportFormatRow& row, const PressLog& log);
