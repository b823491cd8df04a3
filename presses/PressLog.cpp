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
    } else {
        dark = at;
        lastDark = at;
    }
    history.push_back(line);
}

std::string DescribePress(PressButton button, const SliderPositions& at)
{
    const char* name = button == PressButton::Start ? "start" : "dark";
    return std::string(name) + "=" + std::to_string(at.exposureTime) + "," + std::to_string(at.ccdTemperature) + ","
           + std::to_string(at.skyMagnitude);
}
