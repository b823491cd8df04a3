// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exports.h"

#include "FitsWriter.h"
#include "PngWriter.h"

// Builds and stages each requested export in turn. ExportFileBytes turns a kind into FITS bytes of
// the raw, display, dark or bias frame, or into PNG bytes of the display frame; empty bytes mean
// failure, with the reason in `error`. StageExports returns at the first failure, and nothing
// staged before it is undone here.
QByteArray ExportFileBytes(ExportRequest::Kind kind, const PressLog& log, QString& error)
{
    switch (kind) {
    case ExportRequest::Kind::RawFits:
        return FitsFileBytes(FitsFrame::Raw, log, error);
    case ExportRequest::Kind::DisplayFits:
        return FitsFileBytes(FitsFrame::Display, log, error);
    case ExportRequest::Kind::DisplayPng:
        return DisplayPngBytes(error);
    case ExportRequest::Kind::DarkFits:
        return FitsFileBytes(FitsFrame::Dark, log, error);
    case ExportRequest::Kind::BiasFits:
        return FitsFileBytes(FitsFrame::Bias, log, error);
    }
    // Only a value outside the listed kinds reaches here.
    error = QStringLiteral("unknown kind of export");
    return {};
}

QString StageExports(const std::vector<ExportRequest>& exports, const PressLog& log, StagedFiles& out)
{
    for (const ExportRequest& request : exports) {
        QString error;
        const QByteArray bytes = ExportFileBytes(request.kind, log, error);
        if (bytes.isEmpty())
            return QStringLiteral("cannot write '%1': %2").arg(request.path, error);
        error = out.Stage(request.path, bytes);
        if (!error.isEmpty())
            return error;
    }
    return {};
}
