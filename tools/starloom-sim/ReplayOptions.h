// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The replay tool's command line.

#include "Actions.h"
#include "ExportRequest.h"
#include "FrameStatistics.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct ReplayOptions {
    bool help = false;
    bool version = false;
    bool digest = false;
    QString rawDir;                      // empty: no raw planes
    QString setDir;                      // empty: no set of frames
    std::vector<ExportRequest> exports;  // in the order of ExportFormatRows()
    std::vector<ReplayAction> actions;
    bool stats = false;
    std::optional<FrameRegion> region;  // --region: what --stats measures; none: the whole frame
    std::int32_t student = 0;           // --student: whose chip and sky; 0: the simulation as designed
};

// Parses the arguments (without the program name). On failure returns
// nothing and sets `error` to a message that names the bad argument.
std::optional<ReplayOptions> ParseReplayOptions(const QStringList& arguments, QString& error);

// The text that --help prints.
QString ReplayUsage();

// The text that --version prints: the version on the first line, after its
// last space, as GNU's conventions ask, then the licence.
QString ReplayVersion();
