// SPDX-License-Identifier: GPL-3.0-or-later
#include "StudentNumber.h"

#include "Random.h"

#include <algorithm>
#include <charconv>
#include <system_error>

std::optional<std::int32_t> ParseStudentNumber(std::string_view text, std::string& error)
{
    // Appended piece by piece: GCC 12 at -O3 takes "'" + string for an
    // overlapping copy and warns.
    std::string quoted(1, '\'');
    quoted.append(text).push_back('\'');
    std::string range("0..");
    range.append(std::to_string(LastStudent));
    // Digits alone: "+3", " 3" or "3.0" are more likely slips than student 3,
    // and the number ends up in every file's header.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = quoted + " is not a student number: a whole number " + range + " in digits alone";
        return std::nullopt;
    }
    std::int32_t student = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), student);
    if (ec != std::errc() || student > LastStudent) {
        error = quoted + " lies outside the student numbers " + range;
        return std::nullopt;
    }
    return student;
}
