// SPDX-License-Identifier: GPL-3.0-or-later
#include "PressLog.h"

void PressLog::Record(PressButton button, const SliderPositions& at, bool tookEffect)
{
    std::string line = DescribePress(button, at);
    if (!tookEffect) {
        // Kept in the history all the same: the press happened, and a
        // reader of the file should see why the frame is not darker.
        line += " (no exposure waiting: no effect)";
    } else if (button == PressButton::Start) {
        exposure = at;
        dark.reset();
    } else if (button == PressButton::Dark) {
        dark = at;
        lastDark = at;
        lastDarkButton = button;
    } else {
        lastDark = at;
        lastDarkButton = button;
    }
    history.push_back(line);
}

std::string DescribePress(PressButton button, const SliderPositions& at)
{
    const std::string conditions = std::to_string(at.exposureTime) + "," + std::to_string(at.ccdTemperature);
    switch (button) {
    case PressButton::Start:
        return "start=" + conditions + "," + std::to_string(at.skyMagnitude);
    case PressButton::Dark:
        return "dark=" + conditions + "," + std::to_string(at.skyMagnitude);
    case PressButton::ClosedShutter:
        break;
    }
    return "closed=" + conditions;
}
