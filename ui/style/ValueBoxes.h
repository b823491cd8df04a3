// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

// The read-only boxes that show a slider's value or the pixel readout were
// laid out for a toolkit that drew a number one pixel inside a thin border.
// Qt's styles keep a wider frame and a fixed text margin, so "-10" no longer
// fits its 25-pixel box: the text scrolls and its minus lands on the border.
//
// This lets the text use the whole box but a ring of two pixels for the
// style's frame, whatever the style, and, where a number is still wider than
// that ("-200" in a pointer box), condenses the face just enough for it to
// fit. Keeps doing so whenever the box's text changes. The box's geometry
// and font family and size stay as designed.
void KeepValueWhole(QLineEdit* box);

// The pixels on either side that the box leaves to its frame.
inline constexpr int ValueBoxFrameRing = 2;
