// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the starloom-sim program as a teacher would and reads back what it
// wrote, for the tests of its files, reports and refusals.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct ToolRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    int signal = 0;   // the signal that ended it (RunToolBytes only), if one did
    QString out;
    QString err;
};

// Runs starloom-sim with `arguments` and no display at all (no DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM), as on a lab server. `inChild`, when
// given, runs in the child just before the program starts.
ToolRun RunTool(const QStringList& arguments, const std::function<void()>& inChild = {});

// A plane written by --raw: values in walking order, x outer, y inner.
std::vector<std::int32_t> ReadIntPlane(const QString& file);

// A plane of reals written by --raw (DarkMap, DarkFrame, CalibrationDark).
std::vector<double> ReadRealPlane(const QString& file);

// Every file under `dir` (recursively) with its contents, to show that a
// failed run changed nothing.
QMap<QString, QByteArray> FolderContents(const QString& dir);

// A file's bytes; empty when it cannot be read (or does not exist).
QByteArray ReadFile(const QString& path);

// Writes `bytes` as the whole of the file at `path`; a failure fails the
// calling test (check HasFatalFailure() where that matters).
void WriteFile(const QString& path, const QByteArray& bytes);

constexpr int Width = 600;
constexpr int Height = 400;

// How RunToolBytes starts the program: what a QProcess cannot give it.
struct RawLaunch {
    std::vector<QByteArray> environment;  // "NAME=value" added to this process's environment
    QString directory;                    // working folder; empty: this one
    int standardOutput = -2;              // a descriptor to hand over as fd 1; -1: closed; -2: captured
    std::function<void()> inChild;        // runs in the child just before the program starts
};

// Runs starloom-sim with `arguments` passed on as exactly these bytes (not
// necessarily UTF-8), without a display. `out` is empty unless standard
// output is captured.
ToolRun RunToolBytes(const std::vector<QByteArray>& arguments, const RawLaunch& launch = {});
