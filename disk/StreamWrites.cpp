// SPDX-License-Identifier: GPL-3.0-or-later
#include "StreamWrites.h"

#include "OutputTarget.h"
#include "StopSignals.h"
#include "WriteErrors.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

int OpenStream(const QByteArray& path, const QString& shown, QString& error)
{
    // No O_CREAT and no O_TRUNC: this writes into what is there. O_NONBLOCK:
    // opening a FIFO that nobody reads fails with ENXIO instead of waiting
    // for a reader that may never come.
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) {
        const int reason = errno;
        if (reason == ENXIO && ::stat(path.constData(), &info) == 0 && S_ISFIFO(info.st_mode))
            error = QStringLiteral("cannot write '%1': no program is reading from this FIFO; start the reader first")
                        .arg(shown);
        else
            error = QStringLiteral("cannot write '%1': %2").arg(shown, SystemReason(reason));
        return -1;
    }
    // Should the node have become a regular file meanwhile, it is left alone.
    if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
        ::close(fd);
        error = QStringLiteral("cannot write '%1': it is no longer a FIFO or a device").arg(shown);
        return -1;
    }
    return fd;
}

bool WriteWaiting(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (StopSignal() != 0) {
            errno = EINTR;
            return false;
        }
        // Wait until the reader has room, or a stop signal comes. A blocking
        // descriptor (standard output) then takes PIPE_BUF bytes without
        // waiting again.
        pollfd waits[2] = {{fd, POLLOUT, 0}, {StopSignalDescriptor(), POLLIN, 0}};
        if (::poll(waits, waits[1].fd >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (waits[1].revents != 0)
            continue;
        const std::size_t chunk = std::size_t(std::min<qsizetype>(bytes.size() - done, PIPE_BUF));
        const ssize_t written = ::write(fd, bytes.constData() + done, chunk);
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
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
