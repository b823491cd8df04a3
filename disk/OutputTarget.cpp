// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTarget.h"

#include "Paths.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QByteArray InodeIdentity(const struct stat& info)
{
    return "inode:" + QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
}

// realpath(3) for what exists; for what does not, the resolved deepest
// folder that does, followed by the rest as given. Two spellings of a file
// still to be made ("out/a", "./out/../out/a") then agree. A loop, not a
// recursion: the path may name thousands of missing folders.
QByteArray ResolvedName(const QByteArray& path)
{
    if (path.isEmpty())
        return {};
    std::vector<QByteArray> missing;  // the names below the deepest folder that exists, deepest first
    QByteArray base = path;
    // Into a buffer of our own: realpath's own allocation could fail, and
    // that would read as a path that does not exist.
    char real[PATH_MAX];
    bool found = false;
    while (!(found = realpath(base.constData(), real) != nullptr)) {
        while (base.size() > 1 && base.endsWith('/'))
            base.chop(1);
        const qsizetype slash = base.lastIndexOf('/');
        if (slash < 0) {
            if (base == ".")  // the working folder is gone
                break;
            missing.push_back(base);
            base = ".";
            continue;
        }
        const QByteArray folder = FolderOf(base);
        if (folder == base)
            break;
        missing.push_back(base.mid(slash + 1));
        base = folder;
    }
    QByteArray resolved = found ? QByteArray(real) : base;
    // Below the deepest folder that exists nothing can be a link, so "."
    // and ".." are taken as written.
    for (auto name = missing.rbegin(); name != missing.rend(); ++name) {
        if (*name == ".")
            continue;
        if (*name == "..")
            resolved = FolderOf(resolved);
        else
            resolved = resolved.endsWith('/') ? resolved + *name : resolved + '/' + *name;
    }
    return resolved;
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
            // Only a link whose end is missing leads to nothing; a loop of
            // links, or one through a folder that may not be searched, is
            // reported with the system's own reason.
            target.kind = target.error == ENOENT ? TargetKind::BrokenLink : TargetKind::Unreachable;
            target.identity = "path:" + target.path;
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
