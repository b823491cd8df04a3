// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture the page shows: DisplayFrame as grey RGBA pixels, laid out as
// a canvas's ImageData wants them, so that the page hands the bytes over
// as they stand.

#include <cstdint>

// Copies DisplayFrame into the picture, red = green = blue = the grey
// level, fully opaque.
void PaintPicture();

// FrameWidth * FrameHeight * 4 bytes, row by row from the top; valid once
// PaintPicture has run, and only until it runs again.
const std::uint8_t* Picture();
