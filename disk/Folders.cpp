// SPDX-License-Identifier: GPL-3.0-or-later
#include "Folders.h"

#include "Paths.h"

#include <cerrno>

FolderWalk WalkToExistingFolder(const QByteArray& folder)
{
    FolderWalk walk;
    for (QByteArray step = folder;; step = FolderOf(step)) {
        if (::stat(step.constData(), &walk.info) == 0) {
            walk.existing = step;
            return walk;
        }
        // ENOTDIR: a file stands where a folder belongs; the walk goes on up
        // to it, and finds it is not a folder.
        if (errno != ENOENT && errno != ENOTDIR) {
            walk.error = errno;
            return walk;
        }
        walk.missing.push_back(step);
        if (FolderOf(step) == step) {  // "/" or "." itself is missing
            walk.error = ENOENT;
            return walk;
        }
    }
}
