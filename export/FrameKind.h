// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What kind of frame a file holds, in the words calibration software sorts
// frames by (the IMAGETYP card of MaxIm DL, Siril and ccdproc).

#include <cstdint>

enum class FrameKind { Light, Dark, Bias };

// A frame exposed for no time holds the bias alone, whether the shutter was
// open (Start at 0 s) or closed (a dark at 0 s): that is a bias frame.
FrameKind KindOfFrame(bool shutterOpen, std::int32_t exposureTime);

// "Light Frame", "Dark Frame" or "Bias Frame".
const char* ImageTypeName(FrameKind kind);
