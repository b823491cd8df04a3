// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DisplayFrame as an 8-bit grey PNG, for the page's downloads. The desktop
// programs encode the same picture with Qt's image writer, which a web page
// does not have; this file holds the same pixels and the same pixel
// density, encoded with zlib.

#include <cstdint>
#include <string>
#include <vector>

// The whole PNG file, the way up the window shows it. On failure returns
// no bytes and sets `error` to the reason.
std::vector<std::uint8_t> DisplayPngFile(std::string& error);
