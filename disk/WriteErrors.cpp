// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteErrors.h"

#include <cstring>

QString SystemReason(int error)
{
    // The C library's message for the errno value is decoded with Qt's local 8-bit conversion, so
    // it reads as the system locale gives it.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString KindRefusal(const QString& path, TargetKind kind)
{
    switch (kind) {
    case TargetKind::Folder:
        return QStringLiteral("cannot write '%1': it names a folder, not a file").arg(path);
    case TargetKind::Unsupported:
        return QStringLiteral("cannot write '%1': it is neither a regular file, a FIFO nor a character device")
            .arg(path);
    case TargetKind::BrokenLink:
        return QStringLiteral("cannot write '%1': it is a symbolic link to nothing").arg(path);
    // These kinds fall through to the empty string, which the header defines as no refusal for
    // that kind.
    case TargetKind::StandardOutput:
    case TargetKind::Stream:
    case TargetKind::NewFile:
    case TargetKind::RegularFile:
    case TargetKind::Unreachable:
        break;
    }
    return {};
}
