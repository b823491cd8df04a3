// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files the page offers: rows of the one table of export formats
// (ExportFormatTable.h), under the names the window's Save dialogs propose.

#include "ExportFormatTable.h"
#include "PressLog.h"

#include <string>

// Whether the page's File > Save image offers the row: the formats of the
// window's Save image dialog, and the dark and bias frames that the window
// saves from its File menu.
bool OfferedOnPage(const ExportFormatRow& row);

// The name the window proposes for the file, with the row's usual ending:
// "starloom-300s-minus10C-mag4.fits", "starloom-dark-300s-minus10C.fits",
// "starloom-bias-0s-minus10C.fits". Empty while there is nothing to save
// (no exposure yet; no dark or bias yet).
std::string ProposedName(const ExportFormatRow& row, const PressLog& log);
