// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as the page sees it: a few plain functions over the engine's
// own state, called from JavaScript. The page plays the main window: it
// copies the slider positions at each press (スタート, ダーク処理 and the
// closed-shutter frame), paints the picture from
// `starloom_picture` and reads the pixel readout from `starloom_raw_count`.
// Like the window, the bridge keeps the record of the presses that the
// exported files' headers tell, and the stretch of the frame shown.

#include "FramePicture.h"
#include "PageStatistics.h"
#include "PlaneExport.h"
#include "PressLog.h"
#include "PressRecord.h"
#include "Presses.h"
#include "Random.h"
#include "SavableFrames.h"
#include "Simulation.h"
#include "Stretch.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

PressLog presses;
// The same presses as lines of text, for the files' module (PressRecord.h).
std::string pressLines;
// The black and white points of the frame shown, taken at its press as the
// window takes them: the sliders may have moved since.
std::optional<StretchPoints> stretch;

// The last text handed to the page; valid until the next one.
std::string answer;

void Record(PressButton button, const SliderPositions& at, bool tookEffect)
{
    presses.Record(button, at, tookEffect);
    pressLines += PressLine(button, at, tookEffect);
}

void NoteStretch()
{
    stretch = StretchPoints{MinLevel, WhiteCount(MinLevel, ExposureTime)};
}

// A row of the table of formats, or nullptr for an index out of range.
const ExportFormatRow* FormatAt(std::int32_t index)
{
    const auto rows = ExportFormatRows();
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? &rows[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

const char* Answer(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

// Once, before anything else: the random source's own first draw, then the
// engine's set-up, as the desktop program does before its window shows.
EMSCRIPTEN_KEEPALIVE void starloom_set_up()
{
    StartRandomSource();
    SetUpSimulation();
}

// Once, before anything else, in place of starloom_set_up: the chip and
// sky of student `student` of a class (StartRandomSourceOfStudent), whose
// files then say so. Returns 0, having set up nothing, for a number
// outside 0..LastStudent; student 0 is the simulation as designed.
EMSCRIPTEN_KEEPALIVE std::int32_t starloom_set_up_student(std::int32_t student)
{
    if (student < 0 || student > LastStudent)
        return 0;
    StartRandomSourceOfStudent(student);
    SetUpSimulation();
    presses.student = student;
    pressLines = StudentLine(student);
    return 1;
}

// A slider moved: its value becomes the parameter, as in the window.
EMSCRIPTEN_KEEPALIVE void starloom_set_conditions(std::int32_t exposureTime, std::int32_t ccdTemperature,
                                                  std::int32_t skyMagnitude)
{
    ExposureTime = exposureTime;
    CcdTemperature = ccdTemperature;
    SkyMagnitude = skyMagnitude;
}

// スタート. The picture is then up to date in `starloom_picture`.
EMSCRIPTEN_KEEPALIVE void starloom_start(std::int32_t exposureTime, std::int32_t ccdTemperature,
                                         std::int32_t skyMagnitude)
{
    const SliderPositions at{exposureTime, ccdTemperature, skyMagnitude};
    PressStart(at);
    Record(PressButton::Start, at, true);
    NoteStretch();
    PaintPicture();
}

// ダーク処理. Returns 0, having changed nothing, when no exposure waits for
// its dark; 1 when the dark was subtracted and the picture painted anew.
EMSCRIPTEN_KEEPALIVE int starloom_dark(std::int32_t exposureTime, std::int32_t ccdTemperature,
                                       std::int32_t skyMagnitude)
{
    const SliderPositions at{exposureTime, ccdTemperature, skyMagnitude};
    // A dark that does nothing still goes into the files' history, as the
    // tool records every action it plays.
    const bool tookEffect = PressDark(at);
    Record(PressButton::Dark, at, tookEffect);
    if (!tookEffect)
        return 0;
    NoteStretch();
    PaintPicture();
    return 1;
}

// カメラ > シャッターを閉じて撮影: a dark (a bias at 0 s) at the exposure and
// temperature given, for the File menu's dark and bias saves. The picture,
// the stretch and the exposure waiting for its dark stay as they are.
EMSCRIPTEN_KEEPALIVE void starloom_closed_shutter(std::int32_t exposureTime, std::int32_t ccdTemperature,
                                                  std::int32_t skyMagnitude)
{
    const SliderPositions at{exposureTime, ccdTemperature, skyMagnitude};
    PressClosedShutter(at);
    Record(PressButton::ClosedShutter, at, true);
}

// FrameWidth x FrameHeight RGBA pixels, row by row from the top: the
// canvas's own layout.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* starloom_picture()
{
    return Picture();
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_width()
{
    return FrameWidth;
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_height()
{
    return FrameHeight;
}

// The raw count under the pointer. The page asks only inside the frame;
// anything else answers 0 rather than reading outside a plane.
EMSCRIPTEN_KEEPALIVE std::int32_t starloom_raw_count(std::int32_t x, std::int32_t y)
{
    if (x < 0 || x >= FrameWidth || y < 0 || y >= FrameHeight)
        return 0;
    return RawFrame[x][y];
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_min_level()
{
    return MinLevel;
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_dark_pending()
{
    return DarkPending;
}

// The planes as starloom-sim writes them with --raw (and hashes them for
// --digest): see PlaneExport.h.
EMSCRIPTEN_KEEPALIVE std::int32_t starloom_plane_count()
{
    return PlaneCount();
}

EMSCRIPTEN_KEEPALIVE const char* starloom_plane_name(std::int32_t index)
{
    return PlaneName(index);
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* starloom_plane_bytes(std::int32_t index)
{
    return PlaneBytes(index);
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_plane_size(std::int32_t index)
{
    return PlaneSize(index);
}

// The table of export formats, row by row: the tool's option naming the
// row ("fits", "png", "fits-dark"), the Save dialog's text of the format
// (nullptr for none), its MIME type, and whether the page offers it.
EMSCRIPTEN_KEEPALIVE std::int32_t starloom_format_count()
{
    return static_cast<std::int32_t>(ExportFormatRows().size());
}

EMSCRIPTEN_KEEPALIVE const char* starloom_format_option(std::int32_t index)
{
    const ExportFormatRow* row = FormatAt(index);
    return row ? row->option : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* starloom_format_text(std::int32_t index)
{
    const ExportFormatRow* row = FormatAt(index);
    return row ? row->dialogText : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* starloom_format_mime_type(std::int32_t index)
{
    const ExportFormatRow* row = FormatAt(index);
    return row ? row->mimeType : nullptr;
}

EMSCRIPTEN_KEEPALIVE std::int32_t starloom_format_offered(std::int32_t index)
{
    const ExportFormatRow* row = FormatAt(index);
    return row && OfferedForSaving(*row) ? 1 : 0;
}

// The file's name as the window proposes it; "" while there is nothing of
// that kind to save.
EMSCRIPTEN_KEEPALIVE const char* starloom_format_file_name(std::int32_t index)
{
    const ExportFormatRow* row = FormatAt(index);
    return Answer(row ? ProposedFileName(*row, presses) : std::string());
}

// The presses so far, one line each, for the files' module.
EMSCRIPTEN_KEEPALIVE const char* starloom_press_lines()
{
    return pressLines.c_str();
}

// The statistics of the rectangle (x, y, width, height) of RawFrame, as
// `starloom-sim --stats --region x,y,width,height` prints them; "" for a
// rectangle not wholly inside the frame (the page clips first).
EMSCRIPTEN_KEEPALIVE const char* starloom_statistics(std::int32_t x, std::int32_t y, std::int32_t width,
                                                     std::int32_t height)
{
    return Answer(RegionStatistics({x, y, width, height}));
}

// The frame shown: its histogram and stretch, as JSON (PageStatistics.h);
// "" before the first press.
EMSCRIPTEN_KEEPALIVE const char* starloom_frame_statistics()
{
    return Answer(stretch ? FrameStatisticsJson(*stretch) : std::string());
}

}  // extern "C"
