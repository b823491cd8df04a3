// SPDX-License-Identifier: GPL-3.0-or-later
#include "FitsWriter.h"

#include "FitsFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The FITS file is made in plain C++, for the browser build too; here its
// bytes and its reason become Qt's.
QByteArray FitsBytes(ExportFrame frame, const PressLog& log, const SetPlace* place, QString& error)
{
    std::string reason;
    const std::vector<std::uint8_t> bytes = FitsFileData(frame, log, place, reason);
    // The loader's reasons name files in the system's encoding.
    error = QString::fromLocal8Bit(reason);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

QByteArray FitsFileBytes(ExportFrame frame, const PressLog& log, QString& error)
{
    return FitsBytes(frame, log, nullptr, error);
}

QByteArray FitsSetFileBytes(ExportFrame frame, const PressLog& log, const SetPlace& place, QString& error)
{
    return FitsBytes(frame, log, &place, error);
}
