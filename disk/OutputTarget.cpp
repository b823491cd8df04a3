// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTarget.h"

#include "Paths.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

QByteArray InodeIdentity(const struct stat& info)
{
    return "inode:" + QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
}

// realpath(3) for what exists; for what does not, the resolved deepest
// folder that does, followed by the rest as given. Two spellings of a file
// still to be made ("out/a", "./out/../out/a") then agree.
QByteArray ResolvedName(const QByteArray& path)
{
    if (path.isEmpty())
        return {};
    // Into a buffer of our own: realpath's own allocation could fail, and
    // that would read as a path that does not exist.
    char real[PATH_MAX];
    if (realpath(path.constData(), real))
        return QByteArray(real);
    QByteArray trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    if (slash < 0)  // "." itself when the working folder is gone
        return trimmed == "." ? trimmed : ResolvedName("./" + trimmed);
    const QByteArray folder = FolderOf(trimmed);
    const QByteArray name = trimmed.mid(slash + 1);
    if (folder == trimmed)
        return trimmed;
    // Below the deepest folder that exists nothing can be a link, so "."
    // and ".." are taken as written.
    const QByteArray resolved = ResolvedName(folder);
    if (name == ".")
        return resolved;
    if (name == "..")
        return FolderOf(resolved);
    return resolved.endsWith('/') ? resolved + name : resolved + '/' + name;
}

}  // namespace

OutputTarget ResolveTarget(const QString& path)
{
    OutputTarget target;
    target.path = NativePath(path);
    struct stat info {};
    if (path == QLatin1String("-")) {
        target.kind = TargetKind::StandardOutput;
        target.identity = fstat(STDOUT_FILENO, &info) == 0 ? InodeIdentity(info) : QByteArray("-");
        return target;
    }
    if (lstat(target.path.constData(), &info) != 0) {
        target.error = errno;
        target.kind = target.error == ENOENT ? TargetKind::NewFile : TargetKind::Unreachable;
        target.identity = "path:" + ResolvedName(target.path);
        return target;
    }
    if (S_ISLNK(info.st_mode)) {
        if (stat(target.path.constData(), &info) != 0) {
            target.error = errno;
            target.kind = TargetKind::BrokenLink;
            return target;
        }
        target.path = ResolvedName(target.path);
    }
    target.identity = InodeIdentity(info);
    if (S_ISREG(info.st_mode))
        target.kind = TargetKind::RegularFile;
    else if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))
        target.kind = TargetKind::Stream;
    else if (S_ISDIR(info.st_mode))
        target.kind = TargetKind::Folder;
    else
        target.kind = TargetKind::Unsupported;
    return target;
}

QByteArray TargetIdentity(const QByteArray& nativePath)
{
    struct stat info {};
    if (::stat(nativePath.constData(), &info) == 0)
        return InodeIdentity(info);
    return "path:" + ResolvedName(nativePath);
}

bool StickyFolderAllows(const struct stat& folder, const struct stat& file)
{
    if (!(folder.st_mode & S_ISVTX))
        return true;
    const uid_t me = geteuid();
    return me == 0 || me == folder.st_uid || me == file.st_uid;
}
