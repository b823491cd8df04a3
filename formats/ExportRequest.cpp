// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportRequest.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

QString StageExports(const std::vector<ExportRequest>& exports, const PressLog& log, StagedFiles& out)
{
    for (const ExportRequest& request : exports) {
        std::string reason;
        // Each writer builds its whole file in memory from the frame the engine holds now; an
        // empty vector means it failed and set `reason`.
        const std::vector<std::uint8_t> bytes = request.format->write(request.format->frame, log, reason);
        // The first failure stops the loop, and files already staged stay uncommitted in `out`.
        if (bytes.empty())
            // The loader's reasons name files in the system's encoding.
            return QStringLiteral("cannot write '%1': %2").arg(request.path, QString::fromLocal8Bit(reason));
        const QString error = out.Stage(request.path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<qsizetype>(bytes.size())));
        // Stage already names the file in its message, so that message is returned unchanged.
        if (!error.isEmpty())
            return error;
    }
    return {};
}
