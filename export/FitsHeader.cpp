// SPDX-License-Identifier: GPL-3.0-or-later
#include "FitsHeader.h"

#include "FrameKind.h"
#include "Simulation.h"

#include <cstdint>
#include <string>

#ifndef STARLOOM_VERSION
#error "STARLOOM_VERSION must be defined by the build"
#endif

namespace {

void WriteInt(const Cfitsio& fits, fitsfile* file, const char* key, std::int32_t value, const char* comment,
              int* status)
{
    int v = value;
    fits.writeKey(file, TINT, key, &v, comment, status);
}

void WriteText(const Cfitsio& fits, fitsfile* file, const char* key, const char* value, const char* comment,
               int* status)
{
    fits.writeKey(file, TSTRING, key, const_cast<char*>(value), comment, status);
}

// The conditions of the exposure, and of the dark subtracted from it.
void WriteExposureCards(const Cfitsio& fits, fitsfile* file, const PressLog& log, int* status)
{
    WriteInt(fits, file, "EXPTIME", log.exposure->exposureTime, "[s] exposure time", status);
    WriteInt(fits, file, "CCD-TEMP", log.exposure->ccdTemperature, "[deg C] CCD temperature", status);
    WriteInt(fits, file, "SKYMAG", log.exposure->skyMagnitude, "[mag] naked-eye limiting magnitude of the sky", status);
    int subtracted = log.dark.has_value();
    fits.writeKey(file, TLOGICAL, "DARKSUB", &subtracted, "dark frame subtracted", status);
    if (log.dark) {
        WriteInt(fits, file, "DARKEXP", log.dark->exposureTime, "[s] exposure time of the subtracted dark", status);
        WriteInt(fits, file, "DARKTEMP", log.dark->ccdTemperature, "[deg C] CCD temperature of the subtracted dark",
                 status);
    }
}

// A frame taken with the shutter closed at the last effective Dark
// processing: the sky plays no part, and the bias frame has no exposure.
void WriteCalibrationCards(const Cfitsio& fits, fitsfile* file, FitsFrame frame, const PressLog& log, int* status)
{
    const std::int32_t exposure = frame == FitsFrame::Dark ? log.lastDark->exposureTime : 0;
    WriteInt(fits, file, "EXPTIME", exposure, "[s] exposure time", status);
    WriteInt(fits, file, "CCD-TEMP", log.lastDark->ccdTemperature, "[deg C] CCD temperature", status);
    const std::string press = DescribePress(PressButton::Dark, *log.lastDark);
    const std::string what = frame == FitsFrame::Dark ? "Dark frame (bias included)" : "Bias frame";
    fits.writeComment(file, (what + ", shutter closed, subtracted by " + press + ".").c_str(), status);
}

FrameKind KindOf(FitsFrame frame, const PressLog& log)
{
    switch (frame) {
    case FitsFrame::Raw:
    case FitsFrame::Display:
        return KindOfFrame(true, log.exposure->exposureTime);
    case FitsFrame::Dark:
        return KindOfFrame(false, log.lastDark->exposureTime);
    case FitsFrame::Bias:
        return FrameKind::Bias;
    }
    return FrameKind::Light;
}

}  // namespace

void WriteFitsHeader(const Cfitsio& fits, fitsfile* file, FitsFrame frame, const PressLog& log, int* status)
{
    // Starloom shows y = 0 at the top, and the file starts with the bottom
    // row as FITS expects, so that programs that ignore this card (DS9,
    // Siril) show the frame the right way up too.
    WriteText(fits, file, "ROWORDER", "BOTTOM-UP", "first row is the bottom of the frame", status);
    if (frame == FitsFrame::Display) {
        // Empty is how FITS and astropy spell "no unit".
        WriteText(fits, file, "BUNIT", "", "grey levels 0..255 have no physical unit", status);
    } else {
        WriteText(fits, file, "BUNIT", "adu", "raw counts of the simulated camera", status);
    }
    WriteText(fits, file, "IMAGETYP", ImageTypeName(KindOf(frame, log)), "kind of frame", status);
    WriteText(fits, file, "INSTRUME", "Starloom simulated CCD", "600 x 400 camera simulated by Starloom", status);
    if (IsCalibration(frame))
        WriteCalibrationCards(fits, file, frame, log, status);
    else
        WriteExposureCards(fits, file, log, status);
    if (frame == FitsFrame::Display) {
        WriteInt(fits, file, "BLACKPT", MinLevel, "[adu] raw count shown as grey level 0", status);
        fits.writeComment(file, "Grey levels 0..255 of the display stretch, as the window shows them.", status);
    }
    WriteText(fits, file, "SWCREATE", "Starloom " STARLOOM_VERSION, "software that created this file", status);
    for (const std::string& line : log.history)
        fits.writeHistory(file, line.c_str(), status);
}
