// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConditionsName.h"

#include <cstdint>
#include <cstdlib>

std::string ClosedConditionsName(const SliderPositions& at)
{
    const std::int32_t t = at.ccdTemperature;
    // std::abs drops the sign, which the word "minus" replaces: -10 gives "minus10C", while 0 and
    // 5 give "0C" and "5C".
    const std::string temperature = (t < 0 ? "minus" : "") + std::to_string(std::abs(t)) + "C";
    return std::to_string(at.exposureTime) + "s-" + temperature;
}

std::string ConditionsName(const SliderPositions& at)
{
    // 300 s, -10 and magnitude 4 give "300s-minus10C-mag4".
    return ClosedConditionsName(at) + "-mag" + std::to_string(at.skyMagnitude);
}
