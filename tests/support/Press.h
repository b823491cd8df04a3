// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A press of one of the two buttons, or a closed-shutter frame, for every
// test that plays presses: on the engine, on the window or as the replay
// tool's action.

#include "Presses.h"

#include <cstdint>
#include <ostream>
#include <string>

// One button press with the slider positions at that moment.
struct Press {
    enum class Button { Start, Dark, ClosedShutter };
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

// The sky magnitude plays no part with the shutter closed.
inline Press Closed(std::int32_t exposure, std::int32_t temperature)
{
    return {Press::Button::ClosedShutter, {exposure, temperature, 0}};
}

// The press as the replay tool's action says it: "start=300,-10,4",
// "closed=300,-10".
inline std::string ActionOf(const Press& press)
{
    const std::string conditions =
        std::to_string(press.at.exposureTime) + "," + std::to_string(press.at.ccdTemperature);
    switch (press.button) {
    case Press::Button::Start:
        return "start=" + conditions + "," + std::to_string(press.at.skyMagnitude);
    case Press::Button::Dark:
        return "dark=" + conditions + "," + std::to_string(press.at.skyMagnitude);
    case Press::Button::ClosedShutter:
        break;
    }
    return "closed=" + conditions;
}

// Shown in test names and failures as the tool's action.
inline void PrintTo(const Press& press, std::ostream* out)
{
    *out << ActionOf(press);
}
