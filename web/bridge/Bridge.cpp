// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as the page sees it: a few plain functions over the engine's
// own state, called from JavaScript. The page plays the main window: it
// copies the slider positions at each press, paints the picture from
// `starloom_picture` and reads the pixel readout from `starloom_raw_count`.

#include "FramePicture.h"
#include "PlaneExport.h"
#include "Presses.h"
#include "Random.h"
#include "Simulation.h"

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

// Once, before anything else: the random source's own first draw, then the
// engine's set-up, as the desktop program does before its window shows.
EMSCRIPTEN_KEEPALIVE void starloom_set_up()
{
    StartRandomSource();
    SetUpSimulation();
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
    PressStart({exposureTime, ccdTemperature, skyMagnitude});
    PaintPicture();
}

// ダーク処理. Returns 0, having changed nothing, when no exposure waits for
// its dark; 1 when the dark was subtracted and the picture painted anew.
EMSCRIPTEN_KEEPALIVE int starloom_dark(std::int32_t exposureTime, std::int32_t ccdTemperature,
                                       std::int32_t skyMagnitude)
{
    if (!PressDark({exposureTime, ccdTemperature, skyMagnitude}))
        return 0;
    PaintPicture();
    return 1;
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

}  // extern "C"
