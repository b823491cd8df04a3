// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFormats.h"

#include "ConditionsName.h"

bool OfferedOnPage(const ExportFormatRow& row)
{
    // A row without a Save dialog text is offered only when its frame is a calibration frame.
    return row.dialogText != nullptr || IsCalibration(row.frame);
}

std::string ProposedName(const ExportFormatRow& row, const PressLog& log)
{
    // The first ending is the row's usual one, e.g. "fits" gives ".fits", so every row must list
    // at least one ending.
    const std::string ending = "." + std::string(row.endings.front());
    switch (row.frame) {
    case ExportFrame::Raw:
    case ExportFrame::Display:
        return log.exposure ? "starloom-" + ConditionsName(*log.exposure) + ending : std::string();
    case ExportFrame::Dark:
        return log.lastDark ? "starloom-dark-" + ClosedConditionsName(*log.lastDark) + ending : std::string();
    case ExportFrame::Bias:
        if (!log.lastDark)
            return {};
        // A bias frame is exposed for no time, whatever the dark's time.
        SliderPositions bias = *log.lastDark;
        // A dark at 300 s and -10 C thus proposes "starloom-bias-0s-minus10C.fits".
        bias.exposureTime = 0;
        return "starloom-bias-" + ClosedConditionsName(bias) + ending;
    }
    // Reached only for a frame value the switch does not list.
    return {};
}
