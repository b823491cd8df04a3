// SPDX-License-Identifier: GPL-3.0-or-later
#include "FitsStorage.h"

#include <fitsio.h>

namespace {

// The largest magnitude up to which a 32-bit float holds every whole number.
constexpr std::int32_t FloatExactLimit = 1 << 24;

}  // namespace

int FitsImageTypeFor(std::int32_t lowest, std::int32_t highest)
{
    if (lowest >= 0 && highest <= 65535)
        return USHORT_IMG;
    if (lowest >= -FloatExactLimit && highest <= FloatExactLimit)
        return FLOAT_IMG;
    return LONG_IMG;
}
