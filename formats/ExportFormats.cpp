// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFormats.h"

#include "ExportFormatTable.h"
#include "FitsWriter.h"
#include "PngWriter.h"

#include <QFileInfo>
#include <QtGlobal>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The unused parameters give this function the shape of ExportFormat::write. A PNG always encodes
// DisplayFrame, whatever frame is asked for.
QByteArray PngOfFrame(ExportFrame, const PressLog&, QString& error)
{
    return DisplayPngBytes(error);
}

using Writer = decltype(ExportFormat::write);

Writer WriterOf(FileEncoding encoding)
{
    switch (encoding) {
    case FileEncoding::Fits:
        return FitsFileBytes;
    case FileEncoding::Png:
        return PngOfFrame;
    }
    // Reached only for an encoding the switch does not name; qFatal ends the program, so nothing
    // is returned.
    qFatal("no writer for an export format's encoding");
}

// The rows of the one table of formats (ExportFormatTable.h), with Qt's
// strings and the writers that hand Qt's bytes; made once, on first use.
std::vector<ExportFormat> MakeFormats()
{
    std::vector<ExportFormat> formats;
    for (const ExportFormatRow& row : ExportFormatRows()) {
        QStringList endings;
        for (std::string_view ending : row.endings)
            endings << QString::fromLatin1(ending.data(), static_cast<qsizetype>(ending.size()));
        formats.push_back({.option = row.option,
                           .frame = row.frame,
                           .help = row.help,
                           .endings = endings,
                           .dialogText = row.dialogText,
                           .write = WriterOf(row.encoding)});
    }
    return formats;
}

const std::vector<ExportFormat>& Formats()
{
    // MakeFormats runs once, on first use, under C++'s thread-safe static initialisation. Every
    // later span or pointer refers into this same vector.
    static const std::vector<ExportFormat> formats = MakeFormats();
    return formats;
}

}  // namespace

std::span<const ExportFormat> ExportFormats()
{
    return Formats();
}

const ExportFormat& ExportFormatOf(const char* option)
{
    // Options are compared as exact C strings, so "FITS" does not find the "fits" row.
    for (const ExportFormat& format : Formats())
        if (std::strcmp(format.option, option) == 0)
            return format;
    // A misspelt option in the program's own code, not a user's mistake.
    qFatal("no export format for the option '%s'", option);
}

const ExportFormat* SaveFormatForName(const QString& path)
{
    // The suffix is the text after the last dot, lowered, so "M31.FITS" gives "fits". A name
    // without a dot gives an empty suffix, which no row lists.
    const QString ending = QFileInfo(path).suffix().toLower();
    for (const ExportFormat& format : Formats())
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
