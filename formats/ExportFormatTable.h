// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kind of file Starloom exports, one row each, in plain C++: the
// replay tool's options and help, the window's Save dialogs and the web
// page's downloads all come from this one table, so a new format is its
// row here, its writer and its test.

#include "ExportFrame.h"
#include "PressLog.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Writes the whole file of `frame` as the engine holds it now, with `log`
// for what its header tells. On failure returns no bytes and sets `error`
// to the reason (names of files in it are in the system's encoding);
// running out of memory throws std::bad_alloc.
using ExportWriter = std::vector<std::uint8_t> (*)(ExportFrame frame, const PressLog& log, std::string& error);

struct ExportFormatRow {
    // The replay tool's option without its dashes ("fits" for --fits); it
    // also names the kind of export in code, tests and the web page.
    const char* option;
    ExportFrame frame;
    // nullptr only in the web page's engine module, which describes the
    // files but leaves their making to the files' module (formats/CMakeLists.txt).
    ExportWriter write;
    // What the tool's --help says of the option, one line each, unindented.
    const char* help;
    // The file endings without their dot, the usual one first.
    std::span<const std::string_view> endings;
    // What the file is to a browser or a desktop: "image/fits".
    const char* mimeType;
    // The Save dialog's description of the format, translated in the
    // context "ExportFormat"; nullptr: the window's Save image dialog does
    // not offer it.
    const char* dialogText;
};

// In the order the tool's --help lists them.
std::span<const ExportFormatRow> ExportFormatRows();

// Whether the window and the page save the row at all: the formats of the
// Save image dialog, and the dark and bias frames, which have File menu
// items of their own.
bool OfferedForSaving(const ExportFormatRow& row);

// Whether `ending` (without its dot, in any case) is one of the row's.
bool HasEnding(const ExportFormatRow& row, std::string_view ending);

// The Save dialog's pattern of the row's endings: "*.fits *.fit *.fts".
std::string EndingsPattern(const ExportFormatRow& row);
