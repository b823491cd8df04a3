// SPDX-License-Identifier: GPL-3.0-or-later
#include "StagedFiles.h"

#include "Folders.h"
#include "OutputTarget.h"
#include "PathLimits.h"
#include "Paths.h"
#include "Permissions.h"
#include "StagingNames.h"
#include "StopSignals.h"
#include "StreamWrites.h"
#include "WriteErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

QString CannotWrite(const QString& shown, int error)
{
    return QStringLiteral("cannot write '%1': %2").arg(shown, SystemReason(error));
}

// A write may take only part of the bytes (a disk that just filled up);
// writing on until the device refuses brings out its reason.
bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR && StopSignal() == 0)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

// Calls `make` with names beside `target` that nothing has yet, until one
// is made or fails for another reason than being taken; `name` is left at
// the last one tried. The names are hidden, so that a file manager open on
// the folder does not show them coming and going.
template <class Make>
bool MakeSibling(const QByteArray& target, const char* tag, QByteArray& name, Make make)
{
    const QByteArray folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = StagingName(folder, tag);
        if (make(name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// A new file beside `target`, opened with O_EXCL so that it cannot be
// anybody else's. Returns its descriptor, or -1 with errno set.
int CreateSibling(const QByteArray& target, const char* tag, mode_t mode, QByteArray& name)
{
    int fd = -1;
    MakeSibling(target, tag, name, [&fd, mode](const QByteArray& candidate) {
        fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        return fd >= 0;
    });
    return fd;
}

// Writes out `folder`'s entries, so that names just made in it survive a
// power cut: until then the new name of a renamed file may exist in memory
// only. Returns 0 or the errno of the failure. A file system that cannot
// sync a folder says EINVAL, and a program can do no more there. A folder
// this process may write in but not read (a drop box) cannot be opened to
// sync: every file system is written out instead.
int SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        ::sync();
        return 0;
    }
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// Syncs `folder` unless it is among `synced`, which it then joins.
int SyncFolderOnce(const QByteArray& folder, std::vector<QByteArray>& synced)
{
    for (const QByteArray& done : synced)
        if (done == folder)
            return 0;
    synced.push_back(folder);
    return SyncFolder(folder);
}

// A second name for `target`, under which it survives being replaced.
bool LinkSibling(const QByteArray& target, QByteArray& name)
{
    return MakeSibling(target, ".old", name, [&target](const QByteArray& candidate) {
        return ::link(target.constData(), candidate.constData()) == 0;
    });
}

}  // namespace

StagedFiles::~StagedFiles()
{
    TakeBack();
}

QString StagedFiles::MakeFolders(const QString& dir)
{
    const FolderWalk walk = WalkToExistingFolder(NativePath(dir));
    if (walk.error != 0)
        return QStringLiteral("cannot create the folder '%1': %2").arg(dir, SystemReason(walk.error));
    HoldSignals();
    for (auto it = walk.missing.rbegin(); it != walk.missing.rend(); ++it) {
        if (::mkdir(it->constData(), 0777) != 0)
            return QStringLiteral("cannot create the folder '%1': %2").arg(ShownPath(*it), SystemReason(errno));
        madeFolders_.push_back(*it);
    }
    return {};
}

QString StagedFiles::Stage(const QString& path, const QByteArray& bytes)
{
    if (StopSignal() != 0)
        return CannotWrite(path, EINTR);
    // Room first: once a file is made, recording it and its locks must not
    // fail, or a staged file would be left that nothing takes back.
    files_.reserve(files_.size() + 1);
    locks_.reserve(locks_.size() + 2);
    if (path != QLatin1String("-"))
        if (const QString refusal = PathLengthRefusal(path, NativePath(path)); !refusal.isEmpty())
            return refusal;
    const OutputTarget target = ResolveTarget(path);
    File file;
    file.shown = path;
    file.target = target.path;
    switch (target.kind) {
    case TargetKind::StandardOutput:
    case TargetKind::Stream:
        if (regularFilesOnly_)
            return QStringLiteral("cannot write '%1': it is not a regular file").arg(path);
        file.stream = true;
        file.standardOutput = target.kind == TargetKind::StandardOutput;
        file.bytes = bytes;
        if (!file.standardOutput) {
            QString error;
            HoldSignals();
            file.fd = OpenStream(file.target, path, error);
            if (file.fd < 0)
                return error;
        }
        files_.push_back(std::move(file));
        return {};
    case TargetKind::NewFile:
    case TargetKind::RegularFile:
        break;
    case TargetKind::Folder:
    case TargetKind::Unsupported:
    case TargetKind::BrokenLink:
        return KindRefusal(path, target.kind);
    case TargetKind::Unreachable:
        return CannotWrite(path, target.error);
    }
    // A link may lead to a path longer than the one given.
    if (const QString refusal = PathLengthRefusal(path, file.target); !refusal.isEmpty())
        return refusal;
    CleanFolderOf(file.target);

    // A replaced file keeps its permissions and, where this process may set
    // them, its owner and group; a new one gets the usual 0666 less the
    // umask, as any program's new file would.
    struct stat existing {};
    const bool replaces = ::stat(file.target.constData(), &existing) == 0;
    HoldSignals();
    const int fd = CreateSibling(file.target, ".tmp", 0666, file.temp);
    if (fd < 0)
        return CannotWrite(path, errno);
    // Locked through a second descriptor, which stays open until the run
    // ends: a later run then knows this file is still needed.
    const int lock = LockStaged(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
    if (lock >= 0)
        locks_.push_back(lock);
    bool written = (!replaces || TakeOverPermissions(fd, existing)) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(file.temp.constData());
        return CannotWrite(path, error);
    }
    files_.push_back(std::move(file));
    return {};
}

QString StagedFiles::KeepOldFile(File& file)
{
    struct stat existing {};
    if (::lstat(file.target.constData(), &existing) != 0)
        return {};
    // Refused up front: in a sticky folder the rename would fail, and the
    // backup link could not be removed again.
    struct stat folder {};
    if (::stat(FolderOf(file.target).constData(), &folder) == 0 && !StickyFolderAllows(folder, existing))
        return CannotWrite(file.shown, EPERM);
    if (LinkSibling(file.target, file.backup)) {
        const int lock =
            LockStaged(::open(file.backup.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (lock >= 0)
            locks_.push_back(lock);
        return {};
    }
    // No hard links here (a FAT stick, say): the old file is moved aside
    // just before its replacement comes.
    file.backup.clear();
    file.moveAside = true;
    return {};
}

QString StagedFiles::RenameIntoPlace(File& file)
{
    if (file.moveAside) {
        const int fd = CreateSibling(file.target, ".old", 0600, file.backup);
        if (fd < 0 || ::close(fd) != 0 || ::rename(file.target.constData(), file.backup.constData()) != 0) {
            const int error = errno;
            if (fd >= 0)
                ::unlink(file.backup.constData());
            file.backup.clear();
            return CannotWrite(file.shown, error);
        }
        file.movedAside = true;
    }
    if (::rename(file.temp.constData(), file.target.constData()) != 0) {
        const int error = errno;
        if (file.movedAside)
            ::rename(file.backup.constData(), file.target.constData());
        else if (!file.backup.isEmpty())
            ::unlink(file.backup.constData());
        file.backup.clear();
        return CannotWrite(file.shown, error);
    }
    file.temp.clear();
    file.placed = true;
    return {};
}

QString StagedFiles::SyncFolders()
{
    std::vector<QByteArray> synced;
    for (const File& file : files_)
        if (!file.stream)
            if (const int error = SyncFolderOnce(FolderOf(file.target), synced); error != 0)
                return CannotWrite(file.shown, error);
    // A folder made for the run is itself a new name in the folder above.
    for (const QByteArray& made : madeFolders_)
        if (const int error = SyncFolderOnce(FolderOf(made), synced); error != 0)
            return QStringLiteral("cannot create the folder '%1': %2").arg(ShownPath(made), SystemReason(error));
    return {};
}

QString StagedFiles::WriteStream(const File& file)
{
    const int fd = file.standardOutput ? STDOUT_FILENO : file.fd;
    if (!WriteWaiting(fd, file.bytes))
        return CannotWrite(file.shown, errno);
    return {};
}

QString StagedFiles::PutInPlace()
{
    QString error;
    // Everything that may fail without touching a target comes first, so
    // that the renames follow one another with nothing in between: a kill
    // between two of them is the only way to leave a mixed set.
    for (File& file : files_)
        if (!file.stream && (error = KeepOldFile(file)).size() > 0)
            break;
    if (error.isEmpty() && StopSignal() != 0)
        error = CannotWrite(files_.empty() ? QString() : files_.front().shown, EINTR);
    if (error.isEmpty())
        for (File& file : files_)
            if (!file.stream && (error = RenameIntoPlace(file)).size() > 0)
                break;
    // Before the streams, whose bytes cannot be taken back: a folder that
    // cannot be synced is a failed run, and its files are taken back.
    if (error.isEmpty())
        error = SyncFolders();
    if (error.isEmpty())
        for (const File& file : files_)
            if (file.stream && (error = WriteStream(file)).size() > 0)
                break;
    if (!error.isEmpty())
        TakeBack();
    return error;
}

void StagedFiles::Keep()
{
    for (const File& file : files_)
        if (!file.backup.isEmpty())
            ::unlink(file.backup.constData());
    CloseDescriptors();
    files_.clear();
    madeFolders_.clear();
    ReleaseSignals();
}

QString StagedFiles::CommitAll()
{
    const QString error = PutInPlace();
    if (error.isEmpty())
        Keep();
    return error;
}

bool StagedFiles::WritesStandardOutput() const
{
    for (const File& file : files_)
        if (file.standardOutput)
            return true;
    return false;
}

void StagedFiles::TakeBack()
{
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
        if (!it->temp.isEmpty())
            ::unlink(it->temp.constData());
        if (it->placed && it->backup.isEmpty())
            ::unlink(it->target.constData());
        else if (it->placed)
            ::rename(it->backup.constData(), it->target.constData());
        else if (!it->backup.isEmpty())  // linked, never replaced
            ::unlink(it->backup.constData());
    }
    CloseDescriptors();
    files_.clear();
    for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it)
        ::rmdir(it->constData());
    madeFolders_.clear();
    ReleaseSignals();
}

void StagedFiles::CleanFolderOf(const QByteArray& target)
{
    const QByteArray folder = FolderOf(target);
    for (const QByteArray& cleaned : cleanedFolders_)
        if (cleaned == folder)
            return;
    RemoveStaleStaging(folder);
    cleanedFolders_.push_back(folder);
}

void StagedFiles::HoldSignals()
{
    if (holdingSignals_)
        return;
    HoldStopSignals();
    holdingSignals_ = true;
}

void StagedFiles::ReleaseSignals()
{
    if (!holdingSignals_)
        return;
    ReleaseStopSignals();
    holdingSignals_ = false;
}

void StagedFiles::CloseDescriptors()
{
    for (File& file : files_)
        if (file.fd >= 0) {
            ::close(file.fd);
            file.fd = -1;
        }
    for (const int lock : locks_)
        ::close(lock);
    locks_.clear();
}
