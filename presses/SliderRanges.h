// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far each of the three condition sliders goes, and how far it steps:
// what the window's sliders and the page's allow, and what the replay tool
// accepts in an action.

#include <array>
#include <cstdint>

struct SliderRange {
    const char* name;  // the condition, as messages name it
    std::int32_t min;
    std::int32_t max;
    std::int32_t singleStep;  // an arrow key, or a click on an arrow
    std::int32_t pageStep;    // Page Up or Down, or a click beside the thumb
};

inline constexpr SliderRange ExposureTimeRange{"exposure time", 0, 1000, 1, 50};     // seconds
inline constexpr SliderRange CcdTemperatureRange{"CCD temperature", -50, 20, 1, 5};  // degrees C
inline constexpr SliderRange SkyMagnitudeRange{"sky magnitude", 0, 8, 1, 1};         // limiting magnitude

// In the order of SliderPositions' fields and of an action's E,T,M.
inline constexpr std::array<SliderRange, 3> SliderRanges{ExposureTimeRange, CcdTemperatureRange, SkyMagnitudeRange};
