// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words in which a failed or refused write is reported.

#include "OutputTarget.h"

#include <QString>

// The system's own words for the errno value `error`.
QString SystemReason(int error);

// Why `path` is not written at all when it names a folder, a socket or
// block device, or a symbolic link to nothing: "cannot write 'PATH': ...".
// Empty for every other kind.
QString KindRefusal(const QString& path, TargetKind kind);
