// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the presses since launch did to the frame, for the headers of exported
// files: the conditions of the exposure that RawFrame holds, of the dark
// subtracted from it, and every press in order. The window and the replay
// tool keep one each, so that the same presses give the same file.

#include "Presses.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// ClosedShutter is the closed-shutter frame: a dark taken on its own.
enum class PressButton { Start, Dark, ClosedShutter };

struct PressLog {
    std::optional<SliderPositions> exposure;  // the last Start; none before any
    std::optional<SliderPositions> dark;      // the dark subtracted from that exposure
    // The last dark drawn, by a dark subtraction that took effect or a
    // closed-shutter frame, whatever came after it: its dark and bias frames
    // stay in the engine until the next one. `lastDarkButton` says which.
    std::optional<SliderPositions> lastDark;
    PressButton lastDarkButton = PressButton::Dark;
    std::vector<std::string> history;  // one line per press, in order
    // Whose chip and sky made the frames (StartRandomSourceOfStudent): 0 for
    // the simulation as designed.
    std::int32_t student = 0;

    // Notes a press that has just been played on the engine. `tookEffect`
    // is false for a Dark processing press that found no exposure waiting.
    void Record(PressButton button, const SliderPositions& at, bool tookEffect);
};

// The press as the replay tool's action syntax writes it: "start=300,-10,4",
// "closed=300,-10" (no sky magnitude: the shutter is closed).
std::string DescribePress(PressButton button, const SliderPositions& at);
