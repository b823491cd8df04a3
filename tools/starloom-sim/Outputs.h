// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the replay tool reports after the last action.

#include "StagedFiles.h"

#include <QString>
#include <QStringList>

// The eight planes' files in `dir`, in the order in which they are written.
QStringList RawPlaneFiles(const QString& dir);

// Stages the eight planes as files in `dir`. Returns an empty string or the
// reason of the failure.
QString StageRawPlanes(const QString& dir, StagedFiles& out);

// One "<PlaneName> sha256=<hex>" line per plane, then MinLevel and DarkPending.
QString PlaneDigests();

// Black point, lowest, highest and mean raw count of the last frame.
QString FrameSummary();
