// SPDX-License-Identifier: GPL-3.0-or-later
// The page's files: the desktop's FITS code with cfitsio, and the PNG of the
// picture, in a WebAssembly module of their own (starloom-files.js), which
// the page loads only when it first saves. cfitsio and zlib nearly double
// the engine's module, and the first press should not wait for them.
//
// The module holds no engine of its own: before each file the page hands
// it the frames the engine's module holds (as that module's
// starloom_plane_bytes gives them), the black point and the record of the
// presses, and it writes the file from those, exactly as the engine's own
// state would give it.

#include "ExportFormatTable.h"
#include "NamedPlane.h"
#include "Planes.h"
#include "PressRecord.h"
#include "Simulation.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The planes the files are made from, by the names the engine's module
// gives them.
const std::array<NamedPlane, 4> FilePlanes = {{
    {"RawFrame", &RawFrame, nullptr},
    {"DisplayFrame", &DisplayFrame, nullptr},
    {"BiasFrame", &BiasFrame, nullptr},
    {"CalibrationDark", nullptr, &CalibrationDark},
}};

std::vector<std::uint8_t> received;  // what the page handed over last
PressLog presses;
std::vector<std::uint8_t> exported;
std::string exportError;

bool Allocated(const NamedPlane& plane)
{
    if (Exists(plane))
        return true;
    if (plane.integers)
        return AllocIntPlane(FrameWidth, FrameHeight, *plane.integers) == 0;
    return AllocRealPlane(FrameWidth, FrameHeight, *plane.reals) == 0;
}

}  // namespace

extern "C" {

// Once, with the engine's frame size.
EMSCRIPTEN_KEEPALIVE void starloom_files_set_up(std::int32_t width, std::int32_t height)
{
    FrameWidth = width;
    FrameHeight = height;
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_files_plane_count()
{
    return static_cast<std::int32_t>(FilePlanes.size());
}

EMSCRIPTEN_KEEPALIVE const char* starloom_files_plane_name(std::int32_t index)
{
    return index >= 0 && index < starloom_files_plane_count() ? FilePlanes[static_cast<std::size_t>(index)].name
                                                              : nullptr;
}

// Room for `size` bytes that the page then writes into, for the next
// starloom_files_take_plane or starloom_files_take_presses.
EMSCRIPTEN_KEEPALIVE std::uint8_t* starloom_files_receive(std::int32_t size)
{
    received.assign(static_cast<std::size_t>(size), 0);
    return received.data();
}

// The bytes received become the plane `index`: values in walking order (x
// outer, y inner), little-endian, as the engine's module gives them.
// Returns 0, changing nothing, when their number does not fit the plane.
EMSCRIPTEN_KEEPALIVE std::int32_t starloom_files_take_plane(std::int32_t index)
{
    if (index < 0 || index >= starloom_files_plane_count())
        return 0;
    const NamedPlane& plane = FilePlanes[static_cast<std::size_t>(index)];
    const std::size_t column = static_cast<std::size_t>(FrameHeight) * ValueSize(plane);
    if (received.size() != column * static_cast<std::size_t>(FrameWidth) || !Allocated(plane))
        return 0;
    for (std::int32_t x = 0; x < FrameWidth; ++x) {
        std::memcpy(Column(plane, x), received.data() + static_cast<std::size_t>(x) * column, column);
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE void starloom_files_set_min_level(std::int32_t level)
{
    MinLevel = level;
}

// The bytes received are the presses as the engine's module records them
// (PressRecord.h). Returns 0, keeping the earlier record, when they are not.
EMSCRIPTEN_KEEPALIVE std::int32_t starloom_files_take_presses()
{
    std::optional<PressLog> log = ReadPresses(std::string(received.begin(), received.end()));
    if (!log)
        return 0;
    presses = std::move(*log);
    return 1;
}

// Makes the file of row `index` of the table of export formats. Returns 1
// with its bytes in starloom_files_bytes, or 0 with the reason in
// starloom_files_error.
EMSCRIPTEN_KEEPALIVE std::int32_t starloom_files_export(std::int32_t index)
{
    exported.clear();
    exportError.clear();
    const auto rows = ExportFormatRows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) {
        exportError = "no such format";
        return 0;
    }
    const ExportFormatRow& row = rows[static_cast<std::size_t>(index)];
    for (const NamedPlane& plane : FilePlanes) {
        if (!Exists(plane)) {
            exportError = std::string("the page has not handed over ") + plane.name;
            return 0;
        }
    }
    exported = row.write(row.frame, presses, exportError);
    return exported.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* starloom_files_bytes()
{
    return exported.data();
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_files_size()
{
    return static_cast<std::int32_t>(exported.size());
}

EMSCRIPTEN_KEEPALIVE const char* starloom_files_error()
{
    return exportError.c_str();
}

}  // extern "C"
