// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kind of file Starloom exports, one row each, in plain C++: the
// replay tool, the window (through ExportFormats.h) and the browser build
// all read this one table, so a new format is one row here and its writer.

#include "ExportFrame.h"

#include <span>
#include <string_view>

// How the file is encoded.
enum class FileEncoding {
    Fits,  // a FITS image made by cfitsio (FitsFile.h)
    Png,   // an 8-bit grey PNG of DisplayFrame
};

struct ExportFormatRow {
    // The replay tool's option without its dashes ("fits" for --fits); it
    // also names the kind of export in code, tests and the web page.
    const char* option;
    ExportFrame frame;
    FileEncoding encoding;
    // What the tool's --help says of the option, one line each, unindented.
    const char* help;
    // The file endings without their dot, the usual one first.
    std::span<const std::string_view> endings;
    // The Save dialog's description of the format, translated in the
    // context "ExportFormat"; nullptr: the window's Save image dialog does
    // not offer it.
    const char* dialogText;
};

// In the order the tool's --help lists them.
std::span<const ExportFormatRow> ExportFormatRows();
