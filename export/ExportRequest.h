#pragma once
// One file to export: which frame, in which format, and where.

#include <QString>

struct ExportRequest {
    enum class Kind {
        RawFits,      // --fits: RawFrame, 32-bit signed counts
        DisplayFits,  // --fits-display: DisplayFrame, 8-bit grey levels
        DisplayPng,   // --png: DisplayFrame, 8-bit grey PNG
    };
    Kind kind;
    QString path;
};
