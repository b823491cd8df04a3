// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file to export: in which format (and so of which frame), and where;
// and the making of a list of them, staged to reach the disk together.

#include "ExportFormatTable.h"
#include "PressLog.h"
#include "StagedFiles.h"

#include <QString>

#include <vector>

struct ExportRequest {
    const ExportFormatRow* format;
    QString path;
};

// Makes each export from the frame the engine holds now, with its row's
// writer, and stages it in `out`. Returns an empty string or a message
// naming the file and the reason.
QString StageExports(const std::vector<ExportRequest>& exports, const PressLog& log, StagedFiles& out);
