// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths the system cannot take: too long as a whole, or with a name in them
// too long for one folder entry. Found before anything is written, since
// the file is first written beside its target under a longer, temporary
// name.

#include <QByteArray>
#include <QString>

// An empty string, or "cannot write 'PATH': ..." saying which limit
// `nativePath` goes beyond, counting the temporary name beside it.
QString PathLengthRefusal(const QString& shown, const QByteArray& nativePath);
