// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The slider positions of a frame as a part of a file name, the same in the
// window's proposed name and in the files of a set.

#include "Presses.h"

#include <string>

// "300s-minus10C-mag4": exposure, CCD temperature, sky magnitude. A
// temperature below zero is spelt "minus10C" rather than "-10C", so that no
// name has a double dash and a glob such as *-10C* finds only +10 degrees.
std::string ConditionsName(const SliderPositions& at);

// "300s-minus10C": a frame taken with the shutter closed, where the sky
// plays no part.
std::string ClosedConditionsName(const SliderPositions& at);
