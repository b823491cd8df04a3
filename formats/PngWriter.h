// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DisplayFrame as an 8-bit grey PNG, the way up the window shows it.

#include <QByteArray>
#include <QString>

// The whole PNG file (PngFile.h), in Qt's bytes; needs no display. On
// failure returns an empty array and sets `error` to the reason.
QByteArray DisplayPngBytes(QString& error);
