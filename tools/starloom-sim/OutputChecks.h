// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks, before anything is simulated, that every file of the run can be
// written where it is asked to go, so that a mistyped path costs no
// simulation, is reported as a bad argument and changes nothing on disk.

#include "ExportRequest.h"

#include <QStringList>

#include <vector>

// Returns an empty string, or a message naming the path and why it cannot
// be written there: folder missing, not a folder, not writable or not to be
// made; target is a folder, a socket or device that is not written into, a
// link to nothing, or a file that may not be replaced; two outputs that are
// the same file, whatever their spelling. `rawFiles` are the planes' files
// in `rawDir` (none without --raw), which is made if it does not exist.
QString CheckOutputTargets(const QString& rawDir, const QStringList& rawFiles,
                           const std::vector<ExportRequest>& exports);
