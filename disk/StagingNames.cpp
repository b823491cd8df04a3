// SPDX-License-Identifier: GPL-3.0-or-later
#include "StagingNames.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char Prefix[] = ".starloom-";

// The process number in a staging name, or 0 when `name` is not one:
// ".starloom-", digits, '-', letters and digits, ".tmp" or ".old".
pid_t StagingProcess(const char* name)
{
    const std::size_t length = std::strlen(name);
    const std::size_t prefix = sizeof Prefix - 1;
    if (length <= prefix + 4 || std::strncmp(name, Prefix, prefix) != 0)
        return 0;
    const char* tag = name + length - 4;
    if (std::strcmp(tag, ".tmp") != 0 && std::strcmp(tag, ".old") != 0)
        return 0;
    const char* at = name + prefix;
    long long pid = 0;
    for (; at < tag && *at >= '0' && *at <= '9'; ++at) {
        pid = pid * 10 + (*at - '0');
        if (pid > 0x7fffffff)
            return 0;
    }
    if (at == name + prefix || at >= tag || *at != '-' || at + 1 == tag)
        return 0;
    for (++at; at < tag; ++at)
        if (!((*at >= '0' && *at <= '9') || (*at >= 'a' && *at <= 'z')))
            return 0;
    return pid_t(pid);
}

// Whether a process is gone for certain: kill(2) with no signal fails with
// ESRCH only then (EPERM: it exists, and belongs to someone else).
bool ProcessIsGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

QByteArray StagingName(const QByteArray& folder, const char* tag)
{
    return folder + '/' + Prefix + QByteArray::number(qint64(::getpid())) + '-'
           + QByteArray::number(QRandomGenerator::global()->generate(), 36) + tag;
}

int LockStaged(int fd)
{
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

void RemoveStaleStaging(const QByteArray& folder)
{
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return;
    const int at = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t pid = StagingProcess(entry->d_name);
        if (pid <= 0 || pid == ::getpid() || !ProcessIsGone(pid))
            continue;
        // Locked from the opening to the removal, and removed only if the
        // name still leads to the file that was locked: a run that starts
        // meanwhile makes names of its own, never this one.
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino)
            ::unlinkat(at, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}
