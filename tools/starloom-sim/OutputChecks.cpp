// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputChecks.h"

#include "Folders.h"
#include "OutputTarget.h"
#include "PathLimits.h"
#include "Paths.h"
#include "WriteErrors.h"

#include <QHash>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The raw folder, or the deepest of its ancestors that exists, must be a
// folder this process may write into. What is missing is made only when
// the run's files are written; whether it can be is tried here on the
// first missing level, which is removed again at once.
QString CheckRawDir(const QString& rawDir, QSet<QByteArray>& foldersToMake)
{
    const QByteArray path = NativePath(rawDir);
    const FolderWalk walk = WalkToExistingFolder(path);
    if (walk.error != 0)
        return QStringLiteral("cannot use the folder '%1': %2").arg(rawDir, SystemReason(walk.error));
    for (const QByteArray& missing : walk.missing)
        foldersToMake.insert(TargetIdentity(missing));
    const QByteArray& folder = walk.existing;
    const struct stat& info = walk.info;
    if (!S_ISDIR(info.st_mode)) {
        if (folder == path)
            return QStringLiteral("'%1' exists and is not a folder").arg(rawDir);
        return QStringLiteral("cannot create the folder '%1': '%2' is not a folder").arg(rawDir, ShownPath(folder));
    }
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the folder '%1' is not writable").arg(folder == path ? rawDir : ShownPath(folder));
    if (!walk.missing.empty()) {
        const QByteArray& firstMade = walk.missing.back();
        if (::mkdir(firstMade.constData(), 0700) != 0)
            return QStringLiteral("cannot create the folder '%1': %2").arg(rawDir, SystemReason(errno));
        ::rmdir(firstMade.constData());
    }
    return {};
}

// The folder a new file goes into: there and writable, or one that the
// raw folder's making brings about.
QString CheckFolderFor(const QString& path, const QByteArray& nativePath, const QSet<QByteArray>& foldersToMake)
{
    const QByteArray folder = FolderOf(nativePath);
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0) {
        const int error = errno;
        if (foldersToMake.contains(TargetIdentity(folder)))
            return {};
        if (error == ENOTDIR)
            return QStringLiteral("cannot write '%1': '%2' is not a folder").arg(path, ShownPath(folder));
        if (error == ENOENT)
            return QStringLiteral("cannot write '%1': the folder '%2' does not exist").arg(path, ShownPath(folder));
        return QStringLiteral("cannot write '%1': %2").arg(path, SystemReason(error));
    }
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("cannot write '%1': '%2' is not a folder").arg(path, ShownPath(folder));
    // The file is written beside its target under a temporary name and then
    // renamed, so it is the folder that must be writable.
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("cannot write '%1': the folder '%2' is not writable").arg(path, ShownPath(folder));
    return {};
}

// An existing file is replaced by a rename, which its folder must allow.
QString CheckReplaceable(const QString& path, const QByteArray& nativePath)
{
    if (::access(nativePath.constData(), W_OK) != 0)
        return QStringLiteral("cannot write '%1': the existing file may not be replaced").arg(path);
    struct stat file {
    }, folder{};
    if (::stat(nativePath.constData(), &file) == 0 && ::stat(FolderOf(nativePath).constData(), &folder) == 0
        && !StickyFolderAllows(folder, file))
        return QStringLiteral(
                   "cannot write '%1': it belongs to another user, in a folder where only a file's "
                   "owner may replace it")
            .arg(path);
    return {};
}

QString CheckTarget(const QString& path, const OutputTarget& target, const QSet<QByteArray>& foldersToMake)
{
    switch (target.kind) {
    case TargetKind::StandardOutput:
        return {};
    case TargetKind::Stream:
        if (::access(target.path.constData(), W_OK) != 0)
            return QStringLiteral("cannot write '%1': %2").arg(path, SystemReason(errno));
        return {};
    case TargetKind::RegularFile:
        if (const QString error = CheckFolderFor(path, target.path, foldersToMake); !error.isEmpty())
            return error;
        return CheckReplaceable(path, target.path);
    case TargetKind::Folder:
    case TargetKind::Unsupported:
    case TargetKind::BrokenLink:
        return KindRefusal(path, target.kind);
    case TargetKind::NewFile:
    case TargetKind::Unreachable:
        break;
    }
    if (path.endsWith(QLatin1Char('/')))
        return KindRefusal(path, TargetKind::Folder);
    if (const QString error = CheckFolderFor(path, target.path, foldersToMake); !error.isEmpty())
        return error;
    if (target.kind == TargetKind::Unreachable)
        return QStringLiteral("cannot write '%1': %2").arg(path, SystemReason(target.error));
    return {};
}

}  // namespace

QString CheckOutputTargets(const QString& rawDir, const QStringList& rawFiles,
                           const std::vector<ExportRequest>& exports)
{
    QSet<QByteArray> foldersToMake;
    if (!rawDir.isEmpty())
        if (const QString error = CheckRawDir(rawDir, foldersToMake); !error.isEmpty())
            return error;
    QStringList paths;
    for (const ExportRequest& request : exports)
        paths << request.path;
    paths << rawFiles;

    // Compared by the file they resolve to: "a.fits", "./a.fits", a link
    // to it and a hard link all land on the same file.
    QHash<QByteArray, QString> seen;
    // "> frame.fits" with --fits frame.fits: the report would be written
    // into the export. Only a regular file counts; two writes into
    // /dev/null do no harm. With an export to "-" there is no report.
    struct stat output {};
    if (!paths.contains(QStringLiteral("-")) && ::fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode))
        seen.insert(ResolveTarget(QStringLiteral("-")).identity, QStringLiteral("standard output"));
    for (const QString& path : paths) {
        if (path != QLatin1String("-"))
            if (const QString error = PathLengthRefusal(path, NativePath(path)); !error.isEmpty())
                return error;
        const OutputTarget target = ResolveTarget(path);
        if (const QString error = CheckTarget(path, target, foldersToMake); !error.isEmpty())
            return error;
        const auto earlier = seen.constFind(target.identity);
        if (earlier != seen.constEnd()) {
            if (*earlier == path)
                return QStringLiteral("'%1' is asked for twice: every output needs a file of its own").arg(path);
            return QStringLiteral(
                       "'%1' and '%2' are the same file, asked for twice: every output needs a file of "
                       "its own")
                .arg(*earlier, path);
        }
        seen.insert(target.identity, path);
    }
    return {};
}
