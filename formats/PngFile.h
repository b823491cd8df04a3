// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DisplayFrame as an 8-bit grey PNG: the window's and the tool's --png files
// and the page's download, byte for byte the same. Plain C++ over zlib,
// since a web page has no Qt image writer, and since Qt's loads plugins and
// cannot report that memory ran out.

#include "ExportFrame.h"
#include "PressLog.h"

#include <cstdint>
#include <string>
#include <vector>

// The whole PNG file, the way up the window shows it. On failure returns
// no bytes and sets `error` to the reason.
std::vector<std::uint8_t> DisplayPngFile(std::string& error);

// The writer of the PNG row of the table of export formats
// (ExportFormatTable.h): DisplayPngFile once an exposure has made a
// picture. Only ExportFrame::Display is a picture of grey levels.
std::vector<std::uint8_t> PicturePngFile(ExportFrame frame, const PressLog& log, std::string& error);
