// SPDX-License-Identifier: GPL-3.0-or-later
#include "StagedFiles.h"

#include "Folders.h"
#include "OutputTarget.h"
#include "Paths.h"
#include "WriteErrors.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

QString CannotWrite(const QString& shown, int error)
{
    return QStringLiteral("cannot write '%1': %2").arg(shown, SystemReason(error));
}

// A write may take only part of the bytes (a disk that just filled up, a
// pipe); writing on until the device refuses brings out its reason.
bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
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
        name = folder + "/.starloom-" + QByteArray::number(QRandomGenerator::global()->generate(), 36) + tag;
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
    for (auto it = walk.missing.rbegin(); it != walk.missing.rend(); ++it) {
        if (::mkdir(it->constData(), 0777) != 0)
            return QStringLiteral("cannot create the folder '%1': %2").arg(ShownPath(*it), SystemReason(errno));
        madeFolders_.push_back(*it);
    }
    return {};
}

QString StagedFiles::Stage(const QString& path, const QByteArray& bytes)
{
    const OutputTarget target = ResolveTarget(path);
    File file;
    file.shown = path;
    file.target = target.path;
    switch (target.kind) {
    case TargetKind::StandardOutput:
        file.standardOutput = true;
        [[fallthrough]];
    case TargetKind::Stream:
        file.stream = true;
        file.bytes = bytes;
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

    // A replaced file keeps its permissions; a new one gets the usual
    // 0666 less the umask, as any program's new file would.
    struct stat existing {};
    const bool replaces = ::stat(file.target.constData(), &existing) == 0;
    const int fd = CreateSibling(file.target, ".tmp", 0666, file.temp);
    if (fd < 0)
        return CannotWrite(path, errno);
    bool written =
        (!replaces || ::fchmod(fd, existing.st_mode & 07777) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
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

QString StagedFiles::PlaceFile(File& file)
{
    bool movedAside = false;
    struct stat existing {};
    if (::lstat(file.target.constData(), &existing) == 0) {
        // Refused up front: in a sticky folder the rename would fail, and
        // the backup link could not be removed again.
        struct stat folder {};
        if (::stat(FolderOf(file.target).constData(), &folder) == 0 && !StickyFolderAllows(folder, existing))
            return CannotWrite(file.shown, EPERM);
        if (!LinkSibling(file.target, file.backup)) {
            // No hard links here (a FAT stick, say): move the old file aside.
            const int fd = CreateSibling(file.target, ".old", 0600, file.backup);
            if (fd < 0 || ::close(fd) != 0 || ::rename(file.target.constData(), file.backup.constData()) != 0) {
                const int error = errno;
                if (fd >= 0)
                    ::unlink(file.backup.constData());
                file.backup.clear();
                return CannotWrite(file.shown, error);
            }
            movedAside = true;
        }
    }
    if (::rename(file.temp.constData(), file.target.constData()) != 0) {
        const int error = errno;
        if (movedAside)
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

QString StagedFiles::WriteStream(const File& file)
{
    if (file.standardOutput) {
        if (!WriteAll(STDOUT_FILENO, file.bytes))
            return CannotWrite(QStringLiteral("-"), errno);
        return {};
    }
    // No O_CREAT and no O_TRUNC: this writes into what is there. Should
    // the node have become a regular file meanwhile, it is left alone.
    const int fd = ::open(file.target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return CannotWrite(file.shown, errno);
    struct stat info {};
    bool written = ::fstat(fd, &info) == 0;
    if (written && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) {
        errno = EEXIST;
        written = false;
    }
    written = written && WriteAll(fd, file.bytes);
    const int error = errno;
    if (::close(fd) != 0 && written)
        return CannotWrite(file.shown, errno);
    return written ? QString() : CannotWrite(file.shown, error);
}

QString StagedFiles::PutInPlace()
{
    QString error;
    for (File& file : files_)
        if (!file.stream && (error = PlaceFile(file)).size() > 0)
            break;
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
    files_.clear();
    madeFolders_.clear();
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
        if (it->placed) {
            if (it->backup.isEmpty())
                ::unlink(it->target.constData());
            else
                ::rename(it->backup.constData(), it->target.constData());
        }
    }
    files_.clear();
    for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it)
        ::rmdir(it->constData());
    madeFolders_.clear();
}
