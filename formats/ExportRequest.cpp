// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportRequest.h"

QString StageExports(const std::vector<ExportRequest>& exports, const PressLog& log, StagedFiles& out)
{
    for (const ExportRequest& request : exports) {
        QString error;
        const QByteArray bytes = request.format->write(request.format->frame, log, error);
        if (bytes.isEmpty())
            return QStringLiteral("cannot write '%1': %2").arg(request.path, error);
        error = out.Stage(request.path, bytes);
        if (!error.isEmpty())
            return error;
    }
    return {};
}
