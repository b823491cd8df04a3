// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presses that the replay tool plays: "start=E,T,M", "dark=E,T,M" or
// "closed=E,T", each with the slider positions at the press (a closed
// shutter's sky magnitude is 0: it plays no part).

#include "PressLog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ReplayAction {
    using Button = PressButton;
    Button button;
    SliderPositions at;
};

// One argument: an action, played `times` times in a row. "start=120,-5,3*10"
// is ten presses of Start with the sliders where they are: the ten lights
// of a calibration set, without typing each one.
struct RepeatedAction {
    ReplayAction action;
    int times;
};

// The most presses one argument may stand for.
inline constexpr int MaxActionRepeats = 1000;

// Parses one argument, an action with an optional "*N" (N from 1 to
// MaxActionRepeats). On failure returns nothing and sets `error` to a
// sentence that names the argument and what is wrong with it.
std::optional<RepeatedAction> ParseAction(const std::string& text, std::string& error);

// Plays the action on the engine as the window's command would. Returns false
// when the press did nothing at all (Dark processing with no exposure waiting).
bool PlayAction(const ReplayAction& action);

// Called after each action has been played and recorded, with the log so
// far, while the engine still holds what the action made.
using AfterAction = std::function<void(const ReplayAction& action, bool tookEffect, const PressLog& log)>;

// Plays the actions on the engine, in order, and records their effect.
PressLog PlayActions(const std::vector<ReplayAction>& actions, const AfterAction& after = {});
