// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFormats.h"

#include "FitsWriter.h"
#include "PngWriter.h"

#include <QFileInfo>
#include <QtGlobal>

#include <array>
#include <cstring>

namespace {

QByteArray PngOfFrame(ExportFrame, const PressLog&, QString& error)
{
    return DisplayPngBytes(error);
}

const QStringList FitsEndings{QStringLiteral("fits"), QStringLiteral("fit"), QStringLiteral("fts")};

const std::array<ExportFormat, 5> Formats = {{
    {.option = "fits",
     .frame = ExportFrame::Raw,
     .help = "write RawFrame as a FITS image, 600 x 400, first row at the\n"
             "bottom (ROWORDER = 'BOTTOM-UP'): FITS pixel (i, j) is frame\n"
             "pixel (i - 1, 400 - j). Counts that all lie in 0..65535 are\n"
             "unsigned 16-bit (BITPIX 16, BZERO 32768), as cameras write\n"
             "them; any other frame is 32-bit float (BITPIX -32), which\n"
             "holds every count exactly. The header gives BUNIT, IMAGETYP\n"
             "('Light Frame', or 'Bias Frame' at 0 s), INSTRUME, the\n"
             "exposure time, CCD temperature, sky magnitude, whether a\n"
             "dark was subtracted and one HISTORY card per action.",
     .endings = FitsEndings,
     .dialogText = QT_TRANSLATE_NOOP("ExportFormat", "FITS 画像、生のカウント"),
     .write = FitsFileBytes},
    {.option = "fits-display",
     .frame = ExportFrame::Display,
     .help = "write DisplayFrame the same way as 8-bit grey levels.",
     .endings = FitsEndings,
     .dialogText = nullptr,
     .write = FitsFileBytes},
    {.option = "png",
     .frame = ExportFrame::Display,
     .help = "write DisplayFrame as an 8-bit grey PNG, as the window shows it.",
     .endings = {QStringLiteral("png")},
     .dialogText = QT_TRANSLATE_NOOP("ExportFormat", "PNG 画像、表示どおり"),
     .write = PngOfFrame},
    {.option = "fits-dark",
     .frame = ExportFrame::Dark,
     .help = "write the dark frame that the last dark action that took\n"
             "effect subtracted, as a camera with its shutter closed\n"
             "records it: trunc(BiasFrame + CalibrationDark) at each pixel,\n"
             "IMAGETYP 'Dark Frame' with that dark's exposure time and CCD\n"
             "temperature ('Bias Frame' for a dark of 0 s), stored like\n"
             "--fits.",
     .endings = FitsEndings,
     .dialogText = nullptr,
     .write = FitsFileBytes},
    {.option = "fits-bias",
     .frame = ExportFrame::Bias,
     .help = "write that dark's bias frame (BiasFrame), IMAGETYP\n"
             "'Bias Frame', exposure time 0.",
     .endings = FitsEndings,
     .dialogText = nullptr,
     .write = FitsFileBytes},
}};

}  // namespace

std::span<const ExportFormat> ExportFormats()
{
    return Formats;
}

const ExportFormat& ExportFormatOf(const char* option)
{
    for (const ExportFormat& format : Formats)
        if (std::strcmp(format.option, option) == 0)
            return format;
    // A misspelt option in the program's own code, not a user's mistake.
    qFatal("no export format for the option '%s'", option);
}

const ExportFormat* SaveFormatForName(const QString& path)
{
    const QString ending = QFileInfo(path).suffix().toLower();
    for (const ExportFormat& format : Formats)
        if (format.dialogText && format.endings.contains(ending))
            return &format;
    return nullptr;
}

QString EndingsPattern(const ExportFormat& format)
{
    QStringList patterns;
    for (const QString& ending : format.endings)
        patterns << QStringLiteral("*.") + ending;
    return patterns.join(QLatin1Char(' '));
}
