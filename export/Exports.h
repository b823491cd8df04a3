// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exported files of the frame the engine holds now.

#include "ExportRequest.h"
#include "PressLog.h"
#include "StagedFiles.h"

#include <vector>

// The whole file of one kind of export, made from the engine's frame and
// `log`. On failure returns an empty array and sets `error` to the reason.
QByteArray ExportFileBytes(ExportRequest::Kind kind, const PressLog& log, QString& error);

// Makes each export and stages it in `out`. Returns an empty string or a
// message naming the file and the reason.
QString StageExports(const std::vector<ExportRequest>& exports, const PressLog& log, StagedFiles& out);
