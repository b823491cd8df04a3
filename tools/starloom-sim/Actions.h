// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presses that the replay tool plays: "start=E,T,M" or "dark=E,T,M",
// each with the three slider positions at the press.

#include "PressLog.h"

#include <optional>
#include <string>
#include <vector>

struct ReplayAction {
    using Button = PressButton;
    Button button;
    SliderPositions at;
};

// Parses one action. On failure returns nothing and sets `error` to a
// sentence that names the argument and what is wrong with it.
std::optional<ReplayAction> ParseAction(const std::string& text, std::string& error);

// Plays the action on the engine as the window's button would. Returns false
// when the press did nothing at all (Dark processing with no exposure waiting).
bool PlayAction(const ReplayAction& action);

// Plays the actions on the engine, in order, and records their effect.
PressLog PlayActions(const std::vector<ReplayAction>& actions);
