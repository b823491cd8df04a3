// SPDX-License-Identifier: GPL-3.0-or-later
#include "Factors.h"

#include "RoundedTables.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A condition outside its slider's range is a caller's fault that no frame
// can come from: the table has no entry for it.
void RequireInRange(const char* condition, std::int32_t value, std::int32_t lowest, std::int32_t highest)
{
    if (value >= lowest && value <= highest)
        return;
    std::fprintf(stderr, "Starloom: %s %d lies outside %d..%d\n", condition, static_cast<int>(value),
                 static_cast<int>(lowest), static_cast<int>(highest));
    std::abort();
}

}  // namespace

double DarkFactor(std::int32_t temperature)
{
    RequireInRange("CCD temperature", temperature, LowestTemperature, HighestTemperature);
    return DarkFactorOfTemperature[temperature - LowestTemperature];
}

double SkyFactor(std::int32_t magnitude)
{
    RequireInRange("sky magnitude", magnitude, LowestSkyMagnitude, HighestSkyMagnitude);
    return SkyFactorOfMagnitude[magnitude - LowestSkyMagnitude];
}
