// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing into a FIFO, a character device or standard output: targets that
// are written into as something reads them, and so may make a run wait.
// A FIFO is opened when its file is staged, before anything on disk is
// replaced; without a reader it is refused at once rather than waited on,
// and the descriptor is held until the write, so that the reader does not
// see an end of file in between.

#include <QByteArray>
#include <QString>

// Opens the FIFO or device at `path` for writing, without waiting. Returns
// the descriptor (non-blocking), or -1 with `error` set to a message
// naming `shown` and the reason.
int OpenStream(const QByteArray& path, const QString& shown, QString& error);

// Writes all of `bytes` into `fd`, waiting for the reader as long as it
// takes unless a stop signal comes (StopSignals.h). Returns false with
// errno set: EPIPE when the reader went away, EINTR when stopped.
bool WriteWaiting(int fd, const QByteArray& bytes);
