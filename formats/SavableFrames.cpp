// SPDX-License-Identifier: GPL-3.0-or-later
#include "SavableFrames.h"

#include "ConditionsName.h"

#include <array>
#include <cstddef>

// lupdate finds the dialogs' titles by this mark; outside Qt the mark is
// the text alone.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

constexpr std::array<SavableFrame, 4> Frames = {{
    {ExportFrame::Raw, "starloom-", QT_TRANSLATE_NOOP("TMainPanel", "画像を保存")},
    {ExportFrame::Display, "starloom-", QT_TRANSLATE_NOOP("TMainPanel", "画像を保存")},
    {ExportFrame::Dark, "starloom-dark-", QT_TRANSLATE_NOOP("TMainPanel", "ダークフレームを保存")},
    {ExportFrame::Bias, "starloom-bias-", QT_TRANSLATE_NOOP("TMainPanel", "バイアスフレームを保存")},
}};

// Frames[n] is the frame whose ExportFrame value is n.
constexpr bool InFrameOrder()
{
    for (std::size_t n = 0; n < Frames.size(); ++n)
        if (static_cast<std::size_t>(Frames[n].frame) != n)
            return false;
    return true;
}
static_assert(InFrameOrder(), "the savable frames are listed in the order of ExportFrame");

// The conditions in the name: the exposure's for a light, the dark's own
// for a dark, and for a bias the dark's with no time, since a bias frame
// is exposed for none whatever the dark's time.
std::string Conditions(ExportFrame frame, const PressLog& log)
{
    if (!IsCalibration(frame))
        return log.exposure ? ConditionsName(*log.exposure) : std::string();
    if (!log.lastDark)
        return {};
    SliderPositions at = *log.lastDark;
    if (frame == ExportFrame::Bias)
        at.exposureTime = 0;
    return ClosedConditionsName(at);
}

}  // namespace

std::span<const SavableFrame> SavableFrames()
{
    return Frames;
}

const SavableFrame& SavableFrameOf(ExportFrame frame)
{
    return Frames[static_cast<std::size_t>(frame)];
}

bool SavedTogether(ExportFrame a, ExportFrame b)
{
    return a == b || (!IsCalibration(a) && !IsCalibration(b));
}

std::string ProposedFileName(ExportFrame frame, const PressLog& log, std::string_view ending)
{
    const std::string conditions = Conditions(frame, log);
    if (conditions.empty())
        return {};
    return SavableFrameOf(frame).namePrefix + conditions + "." + std::string(ending);
}

std::string ProposedFileName(const ExportFormatRow& row, const PressLog& log)
{
    return ProposedFileName(row.frame, log, row.endings.front());
}
