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

// The system's own words for the errno value `error`.
QString SystemReason(int error);

// Why `path` is not written at all when it names a folder, a socket or
// block device, or a symbolic link to nothing: "cannot write 'PATH': ...".
// Empty for every other kind.
QString KindRefusal(const QString& path, TargetKind kind);

// The path as the system sees it: exactly the bytes of the QString's UTF-8.
QByteArray NativePath(const QString& path);

// The path shown in messages, with bytes that are not UTF-8 as \xNN.
QString ShownPath(const QByteArray& nativePath);

OutputTarget ResolveTarget(const QString& path);

// The same as ResolveTarget(path).identity, for a native path (a folder
// still to be made, say).
QByteArray TargetIdentity(const QByteArray& nativePath);

// Whether this process may rename over or remove `file` in `folder`: in a
// folder with the sticky bit (/tmp) only the owner of the file or of the
// folder may, whatever the modes say.
bool StickyFolderAllows(const struct stat& folder, const struct stat& file);

// The folder part of a native path ("." for a bare name).
QByteArray FolderOf(const QByteArray& nativePath);
