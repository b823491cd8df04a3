// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The observing conditions as the factors that scale the sky and the dark
// current, read from the correctly rounded tables.

#include <cstdint>

// 2 to the power temperature / 6: 1 at 0 degrees C, doubling every 6 degrees.
// REQUIRES: temperature in -50..20, the slider's range; anything else ends
// the process with a message, as it would read outside the table.
double DarkFactor(std::int32_t temperature);

// 2.51178 to the power -magnitude: 1 at magnitude 0, each magnitude darker
// dividing the sky's light by 2.51178.
// REQUIRES: magnitude in 0..8, the slider's range; as above.
double SkyFactor(std::int32_t magnitude);
