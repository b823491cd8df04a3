// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions.h"

#include "SliderRanges.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace {

// Parses a whole field as a plain decimal integer; no blanks or signs other
// than a leading minus, no trailing characters.
bool ParseInteger(std::string_view field, std::int32_t& value)
{
    // An empty field is refused before parsing, so a trailing comma or a bare "*" yields an error
    // rather than a value.
    if (field.empty())
        return false;
    const char* end = field.data() + field.size();
    // from_chars takes a leading minus but no plus sign or blanks, and reports an error when the
    // number overflows a 32-bit integer.
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The whole field must be consumed: "12x" stops at 'x', so ptr differs from end and the field
    // fails.
    return ec == std::errc() && ptr == end;
}

// Parses the action `all`, the whole of argument `text` or the part before
// its "*N".
std::optional<ReplayAction> ParseSingleAction(std::string_view all, const std::string& text, std::string& error)
{
    // Without '=' the find gives npos and the whole text becomes the button name, so "start" alone
    // is still recognized and then reported as missing its values.
    const auto equals = all.find('=');
    const std::string_view button = all.substr(0, equals);
    ReplayAction action{};
    if (button == "start")
        action.button = ReplayAction::Button::Start;
    else if (button == "dark")
        action.button = ReplayAction::Button::Dark;
    else if (button == "closed")
        action.button = ReplayAction::Button::ClosedShutter;
    else {
        error = "'" + text + "': an action is start=E,T,M, dark=E,T,M or closed=E,T";
        return std::nullopt;
    }
    // With the shutter closed the sky plays no part: only E,T.
    const bool closed = action.button == ReplayAction::Button::ClosedShutter;
    const int count = closed ? 2 : 3;
    const std::string fields = closed ? "E,T" : "E,T,M";
    if (equals == std::string_view::npos) {
        error =
            "'" + text + "': missing '=" + fields + "' (exposure, temperature" + (closed ? "" : ", magnitude") + ")";
        return std::nullopt;
    }

    // Zeroed so that a closed-shutter action, which parses only two fields, carries 0 as its third
    // value.
    std::int32_t values[3] = {};
    std::string_view rest = all.substr(equals + 1);
    for (int i = 0; i < count; ++i) {
        const auto comma = rest.find(',');
        const bool last = i == count - 1;
        // Every field but the last must end in a comma and the last must not: "start=1,2" fails at
        // the second field and "closed=1,2,3" fails at its second.
        if (last != (comma == std::string_view::npos)) {
            error = "'" + text + "': expected exactly " + (closed ? "two values " : "three values ") + fields;
            return std::nullopt;
        }
        const std::string_view field = rest.substr(0, comma);
        if (!ParseInteger(field, values[i])) {
            error =
                "'" + text + "': the " + SliderRanges[i].name + " '" + std::string(field) + "' is not a whole number";
            return std::nullopt;
        }
        // The range checked is the one at the field's position, so the first value is checked
        // against SliderRanges[0], and so on.
        if (values[i] < SliderRanges[i].min || values[i] > SliderRanges[i].max) {
            error = "'" + text + "': the " + SliderRanges[i].name + " " + std::to_string(values[i]) + " lies outside "
                    + std::to_string(SliderRanges[i].min) + ".." + std::to_string(SliderRanges[i].max);
            return std::nullopt;
        }
        rest = last ? std::string_view() : rest.substr(comma + 1);
    }
    action.at = {values[0], values[1], values[2]};
    return action;
}

}  // namespace

std::optional<RepeatedAction> ParseAction(const std::string& text, std::string& error)
{
    const std::string_view all(text);
    // rfind takes the last '*': "dark=300,-10,4*3" gives the count "3" and the action
    // "dark=300,-10,4".
    const auto star = all.rfind('*');
    std::int32_t times = 1;
    if (star != std::string_view::npos) {
        const std::string_view count = all.substr(star + 1);
        if (!ParseInteger(count, times) || times < 1 || times > MaxActionRepeats) {
            error = "'" + text + "': the repeat count '" + std::string(count) + "' is not a whole number from 1 to "
                    + std::to_string(MaxActionRepeats);
            return std::nullopt;
        }
    }
    // With no '*', substr(0, npos) passes the whole text.
    const auto action = ParseSingleAction(all.substr(0, star), text, error);
    if (!action)
        return std::nullopt;
    return RepeatedAction{*action, times};
}

bool PlayAction(const ReplayAction& action)
{
    // Start and closed-shutter presses always report an effect; only the dark press can report
    // none.
    switch (action.button) {
    case ReplayAction::Button::Start:
        PressStart(action.at);
        return true;
    case ReplayAction::Button::Dark:
        return PressDark(action.at);
    case ReplayAction::Button::ClosedShutter:
        PressClosedShutter(action.at);
        return true;
    }
    // Reached only for a button value outside the three named ones.
    return false;
}

PressLog PlayActions(const std::vector<ReplayAction>& actions, const AfterAction& after)
{
    PressLog log;
    for (const ReplayAction& action : actions) {
        const bool tookEffect = PlayAction(action);
        // Recorded before the callback, so after() already sees this action in the log.
        log.Record(action.button, action.at, tookEffect);
        if (after)
            after(action, tookEffect, log);
    }
    return log;
}
