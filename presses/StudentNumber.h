// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A student's number as a teacher writes it, for the replay tool's
// --student and the page's address: 0 is the simulation as designed, 1 to
// LastStudent each a chip and a sky of their own (Random.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number written in `text`: decimal digits alone, no sign or blanks, at
// most LastStudent. On failure returns nothing and sets `error` to the
// words that follow the text in a message ("'x' is not ...").
std::optional<std::int32_t> ParseStudentNumber(std::string_view text, std::string& error);
