// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A press of one of the two buttons, for every test that plays presses: on
// the engine, on the window or as the replay tool's action.

#include "Presses.h"

#include <cstdint>
#include <ostream>
#include <string>

// One button press with the slider positions at that moment.
struct Press {
    enum class Button { Start, Dark };
    Button button;
    SliderPositions at;
};

inline Press Start(std::int32_t exposure, std::int32_t temperature, std::int32_t magnitude)
{
    return {Press::Button::Start, {exposure, temperature, magnitude}};
}

inline Press Dark(std::int32_t exposure, std::int32_t temperature, std::int32_t magnitude)
{
    return {Press::Button::Dark, {exposure, temperature, magnitude}};
}

// The press as the replay tool's action says it: "start=300,-10,4".
inline std::string ActionOf(const Press& press)
{
    return std::string(press.button == Press::Button::Start ? "start=" : "dark=")
           + std::to_string(press.at.exposureTime) + "," + std::to_string(press.at.ccdTemperature) + ","
           + std::to_string(press.at.skyMagnitude);
}

// Shown in test names and failures as the tool's action.
inline void PrintTo(const Press& press, std::ostream* out)
{
    *out << ActionOf(press);
}
