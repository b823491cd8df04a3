// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kind of file Starloom exports, one row each, as the Qt programs use
// them: the rows of ExportFormatTable.h with Qt's strings and writers. The
// replay tool takes its export options and their help from here, the window
// its Save dialog.

#include "ExportFrame.h"
#include "PressLog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

struct ExportFormat {
    // The replay tool's option without its dashes ("fits" for --fits); it
    // also names the kind of export in code and tests.
    const char* option;
    ExportFrame frame;
    // What the tool's --help says of the option, one line each, unindented.
    const char* help;
    // The file endings without their dot, the usual one first; the window
    // saves in this format a name that ends in one of them.
    QStringList endings;
    // The Save dialog's description of the format, translated in the
    // context "ExportFormat"; nullptr: the window does not offer it.
    const char* dialogText;
    // The whole file of `frame` as the engine holds it now, with `log` for
    // its header. On failure returns an empty array and sets `error`.
    QByteArray (*write)(ExportFrame frame, const PressLog& log, QString& error);
};

// In the order the tool's --help lists them.
std::span<const ExportFormat> ExportFormats();

// The row of the tool's option `option` ("fits-dark").
// REQUIRES: a row with that option exists.
const ExportFormat& ExportFormatOf(const char* option);

// The row the window saves a file named `path` in, by its ending (in any
// case); nullptr when no format offered in the Save dialog has it.
const ExportFormat* SaveFormatForName(const QString& path);

// The dialog's pattern of the format's endings: "*.fits *.fit *.fts".
QString EndingsPattern(const ExportFormat& format);
