// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presses that the files' headers tell, as text: the engine's module
// records them, the files' module (FilesBridge.cpp) reads them back into
// a PressLog of its own, so that both hold the same record.

#include "PressLog.h"

#include <cstdint>
#include <optional>
#include <string>

// One line per press: "start 300 -10 4 1", "dark 300 -10 4 0" (the last
// number: whether the press took effect).
std::string PressLine(PressButton button, const SliderPositions& at, bool tookEffect);

// The line that comes first when the presses are played on the chip and
// sky of a class's student (PressLog::student): "student 7". Student 0,
// the simulation as designed, has none.
std::string StudentLine(std::int32_t student);

// The PressLog of the presses in `lines`, recorded in order; none when a
// line is not one that PressLine or StudentLine writes.
std::optional<PressLog> ReadPresses(const std::string& lines);
