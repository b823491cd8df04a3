// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders on the way to a folder that is to be written into: which are
// still to be made, and the one they will be made in.

#include <QByteArray>

#include <sys/stat.h>

#include <vector>

struct FolderWalk {
    std::vector<QByteArray> missing;  // deepest first; the last is made first
    QByteArray existing;              // the deepest folder on the way that exists
    struct stat info {};              // `existing`'s, which may turn out not to be a folder
    int error = 0;                    // errno when no existing one was reached: a look-up that failed for
                                      // another reason than a missing folder, or ENOENT at the root
};

// Walks up from the native path `folder`, looking only.
FolderWalk WalkToExistingFolder(const QByteArray& folder);
