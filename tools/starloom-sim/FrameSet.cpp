// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameSet.h"

#include "ConditionsName.h"
#include "FitsFile.h"

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

QString FrameSet::Take(PressButton button, bool tookEffect, const PressLog& log)
{
    struct Wanted {
        ExportFrame frame;
        const char* kind;
    };
    std::vector<Wanted> wanted;
    if (button == PressButton::Start) {
        wanted.push_back({ExportFrame::Raw, "light"});
    } else if (tookEffect) {
        // In the order they come about: the dark is drawn, then its bias,
        // then the light has them subtracted.
        if (log.lastDark->exposureTime > 0)
            wanted.push_back({ExportFrame::Dark, "dark"});
        wanted.push_back({ExportFrame::Bias, "bias"});
        if (button == PressButton::Dark)
            wanted.push_back({ExportFrame::Raw, "light-darksub"});
    }
    for (const Wanted& w : wanted) {
        std::string error;
        const SetPlace place{static_cast<std::int32_t>(files.size() + 1)};
        const std::vector<std::uint8_t> data = FitsFileData(w.frame, log, &place, error);
        if (data.empty())
            // The loader's reasons name files in the system's encoding.
            return QString::fromLocal8Bit(error);
        QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        SliderPositions at = w.frame == ExportFrame::Raw ? *log.exposure : *log.lastDark;
        if (w.frame == ExportFrame::Bias)
            at.exposureTime = 0;
        const std::string conditions = w.frame == ExportFrame::Raw ? ConditionsName(at) : ClosedConditionsName(at);
        files.push_back({QString::fromLatin1(w.kind), QString::fromStdString(conditions), std::move(bytes)});
    }
    return {};
}

QString FrameSet::Stage(const QString& dir, StagedFiles& out) const
{
    const int digits = std::max<int>(4, static_cast<int>(QString::number(files.size()).size()));
    for (std::size_t n = 0; n < files.size(); ++n) {
        const File& file = files[n];
        const QString name = QStringLiteral("%1-%2-%3.fits")
                                 .arg(qulonglong(n + 1), digits, 10, QLatin1Char('0'))
                                 .arg(file.kind, file.conditions);
        const QString error = out.Stage(QDir(dir).filePath(name), file.bytes);
        if (!error.isEmpty())
            return error;
    }
    return {};
}
