// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths as the system takes them and as messages show them.

#include <QByteArray>
#include <QString>

// The path as the system sees it: exactly the bytes of the QString's UTF-8.
QByteArray NativePath(const QString& path);

// The path shown in messages, with bytes that are not UTF-8 as \xNN.
QString ShownPath(const QByteArray& nativePath);

// The folder part of a native path ("." for a bare name).
QByteArray FolderOf(const QByteArray& nativePath);
