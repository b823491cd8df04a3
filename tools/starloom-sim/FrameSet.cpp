// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameSet.h"

#include "FitsFile.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct KindNames {
    const char* folder;
    const char* stem;
};

// In the order of FrameSet's Kind. Siril takes files named stem + number
// in a folder as one sequence, named after the stem without its underscore
// ("stack light" finds light_0001.fits ...), as it names its own.
constexpr std::array<KindNames, 4> Names{{
    {"lights", "light_"},
    {"darks", "dark_"},
    {"biases", "bias_"},
    {"darksub", "darksub_"},
}};

}  // namespace

QString FrameSet::Take(PressButton button, bool tookEffect, const PressLog& log)
{
    struct Wanted {
        ExportFrame frame;
        Kind kind;
    };
    std::vector<Wanted> wanted;
    if (button == PressButton::Start) {
        // A 0 s exposure is a bias frame, and is typed one in its header:
        // it joins the biases, where a master bias is made from.
        wanted.push_back({ExportFrame::Raw, log.exposure->exposureTime > 0 ? Kind::Light : Kind::Bias});
    } else if (tookEffect) {
        // In the order they come about: the dark is drawn, then its bias,
        // then the light has them subtracted.
        if (log.lastDark->exposureTime > 0)
            wanted.push_back({ExportFrame::Dark, Kind::Dark});
        wanted.push_back({ExportFrame::Bias, Kind::Bias});
        if (button == PressButton::Dark)
            wanted.push_back({ExportFrame::Raw, Kind::DarkSubtracted});
    }
    for (const Wanted& w : wanted) {
        std::string error;
        const SetPlace place{static_cast<std::int32_t>(files.size() + 1)};
        const std::vector<std::uint8_t> data = FitsFileData(w.frame, log, &place, error);
        if (data.empty())
            // The loader's reasons name files in the system's encoding.
            return QString::fromLocal8Bit(error);
        files.push_back(
            {w.kind, QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()))});
    }
    return {};
}

QString FrameSet::Stage(const QString& dir, StagedFiles& out) const
{
    for (std::size_t k = 0; k < Names.size(); ++k) {
        const Kind kind = static_cast<Kind>(k);
        const auto count = std::count_if(files.begin(), files.end(), [kind](const File& f) { return f.kind == kind; });
        if (count == 0)
            continue;
        const QString folder = QDir(dir).filePath(QString::fromLatin1(Names[k].folder));
        QString error = out.MakeFolders(folder);
        if (!error.isEmpty())
            return error;
        const int digits = std::max<int>(4, static_cast<int>(QString::number(count).size()));
        qulonglong number = 0;
        for (const File& file : files) {
            if (file.kind != kind)
                continue;
            const QString name = QStringLiteral("%1%2.fits")
                                     .arg(QString::fromLatin1(Names[k].stem))
                                     .arg(++number, digits, 10, QLatin1Char('0'));
            error = out.Stage(QDir(folder).filePath(name), file.bytes);
            if (!error.isEmpty())
                return error;
        }
    }
    return {};
}
