// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file to export: in which format (and so of which frame), and where.

#include "ExportFormats.h"

#include <QString>

struct ExportRequest {
    const ExportFormat* format;
    QString path;
};
