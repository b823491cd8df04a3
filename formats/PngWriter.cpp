// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngWriter.h"

#include "PngFile.h"

#include <string>

QByteArray DisplayPngBytes(QString& error)
{
    std::string reason;
    const std::vector<std::uint8_t> file = DisplayPngFile(reason);
    // DisplayPngFile returns no bytes only on failure, so an empty file means `reason` holds the
    // cause; on success `error` is left as it was.
    if (file.empty()) {
        error = QString::fromStdString(reason);
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
}
