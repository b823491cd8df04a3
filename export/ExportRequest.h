// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file to export: which frame, in which format, and where.

#include <QString>

struct ExportRequest {
    enum class Kind {
        RawFits,      // --fits: RawFrame, counts
        DisplayFits,  // --fits-display: DisplayFrame, 8-bit grey levels
        DisplayPng,   // --png: DisplayFrame, 8-bit grey PNG
        DarkFits,     // --fits-dark: the dark frame of the last dark processing
        BiasFits,     // --fits-bias: the bias frame of the last dark processing
    };
    Kind kind;
    QString path;
};
