// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What File > Save image accepts as a target and what it remembers: rules
// that keep the window from waiting on a write, from opening its dialog
// where reading a folder can hang, and from leaving settings behind.

#include <QString>

// A FIFO or a device is written into as something reads it, which could
// hold the window for as long as nobody does: refused, with the reason in
// the window's language. Empty for anything else.
QString SaveTargetRefusal(const QString& path);

// The folder the next Save dialog opens in after a save to `path` has
// succeeded: its folder, unless that lies in /proc, /sys or /dev, where
// listing a file can block (/proc/kmsg) and where nobody keeps pictures;
// then `previous`.
QString RememberedSaveFolder(const QString& path, const QString& previous);

// Qt's own file dialog keeps a history of folders in a settings file of
// Qt's (QtProject.conf) when it closes. The program writes no settings:
// this points that file at a place where none can be made or read. Call
// before the first dialog.
void KeepQtSettingsOffDisk();

// "Not enough memory", in the window's language: the reason a save gives
// when memory runs out.
QString NotEnoughMemory();
