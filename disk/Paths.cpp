// SPDX-License-Identifier: GPL-3.0-or-later
#include "Paths.h"

QByteArray NativePath(const QString& path)
{
    return path.toUtf8();
}

QString ShownPath(const QByteArray& nativePath)
{
    QString shown;
    for (qsizetype i = 0; i < nativePath.size();) {
        // Take the longest prefix that decodes cleanly, one byte at a time
        // for the bytes that do not.
        qsizetype end = i + 1;
        // Each piece is byte i plus the continuation bytes (10xxxxxx) after it, so "é" as C3 A9 is
        // tried as one two-byte piece.
        while (end < nativePath.size() && (uchar(nativePath[end]) & 0xC0) == 0x80)
            ++end;
        const QByteArray piece = nativePath.mid(i, end - i);
        const QString decoded = QString::fromUtf8(piece);
        // The round trip rejects truncated or overlong sequences. A failed piece shows only its
        // first byte in hex, so 0xFF becomes "\xFF", and the bytes after it are tried on their
        // own.
        if (decoded.toUtf8() == piece && !decoded.contains(QChar::ReplacementCharacter)) {
            shown += decoded;
            i = end;
        } else {
            shown +=
                QStringLiteral("\\x") + QString::number(uchar(nativePath[i]), 16).rightJustified(2, u'0').toUpper();
            ++i;
        }
    }
    return shown;
}

QByteArray FolderOf(const QByteArray& nativePath)
{
    QByteArray trimmed = nativePath;
    // Trailing slashes go first so "a/b/" gives "a", not "a/b"; a lone "/" stays.
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    if (slash < 0)
        return ".";
    // A slash only at the start means the root, so "/etc" gives "/".
    return slash == 0 ? QByteArray("/") : trimmed.left(slash);
}
