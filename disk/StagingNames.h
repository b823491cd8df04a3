// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hidden names under which a run keeps its files beside their targets
// while it writes them: ".starloom-PID-RANDOM.tmp" for a new file and
// ".starloom-PID-RANDOM.old" for the file it replaces, PID being the
// writing process. A run that is killed outright (kill -9, a power cut)
// cannot remove them; a later run writing into the same folder removes
// those that are provably left over: the process named in the name is
// gone, and no process holds a lock on the file.

#include <QByteArray>

// The longest name StagingName() makes, folder and slash not counted.
constexpr qsizetype LongestStagingName = 40;

// A staging name in `folder` for this process, ending in `tag` (".tmp",
// ".old"); another call gives another name.
QByteArray StagingName(const QByteArray& folder, const char* tag);

// Takes a lock on the open file `fd` that tells a later run that this one
// still needs it. Returns `fd`, or -1 (with the descriptor closed) when
// the file cannot be locked; the staging name then stands on its process
// number alone.
int LockStaged(int fd);

// Removes from `folder` the staging files left by runs that no longer
// exist. Anything that cannot be proven stale stays.
void RemoveStaleStaging(const QByteArray& folder);
