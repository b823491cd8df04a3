// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exported files of the frame the engine holds now.

#include "ExportRequest.h"
#include "PressLog.h"
#include "StagedFiles.h"

#include <vector>

// Makes each export and stages it in `out`. Returns an empty string or a
// message naming the file and the reason.
QString StageExports(const std::vector<ExportRequest>& exports, const PressLog& log, StagedFiles& out);
