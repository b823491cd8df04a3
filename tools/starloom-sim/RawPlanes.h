// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's planes as bytes, and as the files of --raw: values in
// walking order (x outer, y inner), little-endian 32-bit signed integers or
// IEEE 64-bit reals.

#include "StagedFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

struct NamedPlane {
    const char* name;
    QByteArray (*bytes)();
};

// The eight planes in the order in which the tool reports them.
const std::array<NamedPlane, 8>& EnginePlanes();

// The eight planes' files in `dir`, in the order in which they are written.
QStringList RawPlaneFiles(const QString& dir);

// Stages the eight planes as files in `dir`. Returns an empty string or the
// reason of the failure.
QString StageRawPlanes(const QString& dir, StagedFiles& out);
