// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data type of a FITS image of counts: the one cameras write where it
// holds every count, otherwise one that holds them all exactly. A count is
// never clipped or rounded.

#include <cstdint>

// cfitsio's image type (USHORT_IMG, FLOAT_IMG or LONG_IMG) for counts that
// lie in lowest..highest:
// - 0..65535: unsigned 16-bit (BITPIX 16, BZERO 32768), which every
//   astronomy program reads as the camera's own counts;
// - otherwise, within +-2^24: 32-bit float (BITPIX -32), in which every
//   whole number of that size is exact;
// - otherwise 32-bit signed (BITPIX 32).
// REQUIRES: lowest <= highest.
int FitsImageTypeFor(std::int32_t lowest, std::int32_t highest);
