// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a path given for output names on disk, and so how a file reaches it:
// a regular file is replaced through a rename, while a FIFO, a character
// device or standard output is written into, since there is nothing to
// rename over and the node itself must stay.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

enum class TargetKind {
    StandardOutput,  // "-"
    Stream,          // an existing FIFO or character device
    NewFile,         // nothing there yet
    RegularFile,     // an existing regular file, or a symbolic link to one
    Folder,
    Unsupported,  // a socket, a block device
    BrokenLink,   // a symbolic link that leads nowhere
    Unreachable,  // the path cannot be looked at (see `error`)
};

struct OutputTarget {
    TargetKind kind = TargetKind::Unreachable;
    // The bytes handed to the system: the path itself, or for a symbolic
    // link the file it leads to, so that the link stays a link.
    QByteArray path;
    // Equal for two paths exactly when they name the same file: device and
    // inode for what exists, the resolved path for what does not yet.
    QByteArray identity;
    int error = 0;  // errno of the failed look-up, for Unreachable
};

// Looks at what `path` names now; changes nothing on disk.
// - "-": StandardOutput, with the identity of what descriptor 1 writes to
//   ("-" when that cannot be looked at).
// - nothing there: NewFile; a path that cannot be looked at (no search
//   permission, a file where a folder belongs): Unreachable, with the
//   look-up's errno in `error`. Both take their identity from the path
//   resolved as far as it exists.
// - a symbolic link: judged by the file it leads to, whose path `path` then
//   holds; one that leads nowhere is a BrokenLink, with the errno in
//   `error` and no identity.
// - anything else by its type: RegularFile, Stream (FIFO, character
//   device), Folder or Unsupported (socket, block device).
// The answer may be out of date by the time it is used: whoever writes
// looks again (StagedFiles does).
OutputTarget ResolveTarget(const QString& path);

// The same as ResolveTarget(path).identity, for a native path (a folder
// still to be made, say).
QByteArray TargetIdentity(const QByteArray& nativePath);

// Whether this process may rename over or remove `file` in `folder`: in a
// folder with the sticky bit (/tmp) only the owner of the file or of the
// folder may, whatever the modes say.
bool StickyFolderAllows(const struct stat& folder, const struct stat& file);
