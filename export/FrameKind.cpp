// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameKind.h"

FrameKind KindOfFrame(bool shutterOpen, std::int32_t exposureTime)
{
    // Exposure time is checked first, so a 0 s frame is a bias frame whether the shutter was open
    // or closed.
    if (exposureTime == 0)
        return FrameKind::Bias;
    return shutterOpen ? FrameKind::Light : FrameKind::Dark;
}

const char* ImageTypeName(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Light:
        return "Light Frame";
    case FrameKind::Dark:
        return "Dark Frame";
    case FrameKind::Bias:
        return "Bias Frame";
    }
    // Reached only for a value outside the three enumerators.
    return "Light Frame";
}
