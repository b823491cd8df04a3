// SPDX-License-Identifier: GPL-3.0-or-later
#include "FitsHeader.h"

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

// A COMMENT card holds 72 characters and cfitsio cuts a longer text
// wherever the 72nd falls, so a sentence is split between words instead:
// no card begins with half a word or holds a lone full stop.
void WriteWrappedComment(const Cfitsio& fits, fitsfile* file, const std::string& text, int* status)
{
    constexpr std::size_t CardText = 72;
    std::size_t start = 0;
    while (text.size() - start > CardText) {
        std::size_t cut = text.rfind(' ', start + CardText);
        if (cut == std::string::npos || cut <= start)
            cut = start + CardText;  // a single word longer than a card
        fits.writeComment(file, text.substr(start, cut - start).c_str(), status);
        start = cut;
        while (start < text.size() && text[start] == ' ')
            ++start;
    }
    fits.writeComment(file, text.substr(start).c_str(), status);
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
// processing or closed-shutter frame: the sky plays no part, and the bias
// frame has no exposure.
void WriteCalibrationCards(const Cfitsio& fits, fitsfile* file, ExportFrame frame, const PressLog& log, int* status)
{
    const std::int32_t exposure = frame == ExportFrame::Dark ? log.lastDark->exposureTime : 0;
    WriteInt(fits, file, "EXPTIME", exposure, "[s] exposure time", status);
    WriteInt(fits, file, "CCD-TEMP", log.lastDark->ccdTemperature, "[deg C] CCD temperature", status);
    const std::string press = DescribePress(log.lastDarkButton, *log.lastDark);
    const std::string what = frame == ExportFrame::Dark ? "Dark frame (bias included)" : "Bias frame";
    const char* how =
        log.lastDarkButton == PressButton::Dark ? ", shutter closed, subtracted by " : ", shutter closed, taken by ";
    WriteWrappedComment(fits, file, what + how + press + ".", status);
}

// What kind of frame the file holds, in the words calibration software
// sorts frames by (the IMAGETYP card of MaxIm DL, Siril and ccdproc). A
// frame exposed for no time holds the bias alone, whether the shutter was
// open (Start at 0 s) or closed (a dark at 0 s): that is a bias frame.
const char* ImageType(ExportFrame frame, const PressLog& log)
{
    bool shutterOpen = true;
    std::int32_t exposureTime = 0;
    switch (frame) {
    case ExportFrame::Raw:
    case ExportFrame::Display:
        exposureTime = log.exposure->exposureTime;
        break;
    case ExportFrame::Dark:
        shutterOpen = false;
        exposureTime = log.lastDark->exposureTime;
        break;
    case ExportFrame::Bias:
        break;
    }
    if (exposureTime == 0)
        return "Bias Frame";
    return shutterOpen ? "Light Frame" : "Dark Frame";
}

// Siril reads EXPOSURE and the binning. CALSTAT 'D' records that a dark has
// been subtracted, so that whoever reads the header does not take a
// processed light for a raw one. FRAMENUM is the file's place in the whole
// set, in press order, across its kinds; the number in the file's name
// counts within its kind's folder.
void WriteSetCards(const Cfitsio& fits, fitsfile* file, ExportFrame frame, const PressLog& log, const SetPlace& place,
                   int* status)
{
    WriteInt(fits, file, "FRAMENUM", place.frameNumber, "number of the frame in the set, in press order", status);
    std::int32_t exposure = 0;
    if (frame == ExportFrame::Dark)
        exposure = log.lastDark->exposureTime;
    else if (!IsCalibration(frame))
        exposure = log.exposure->exposureTime;
    WriteInt(fits, file, "EXPOSURE", exposure, "[s] exposure time", status);
    WriteInt(fits, file, "XBINNING", 1, "binning factor along the rows", status);
    WriteInt(fits, file, "YBINNING", 1, "binning factor along the columns", status);
    if (!IsCalibration(frame) && log.dark)
        WriteText(fits, file, "CALSTAT", "D", "calibration done: dark subtracted", status);
}

}  // namespace

void WriteFitsHeader(const Cfitsio& fits, fitsfile* file, ExportFrame frame, const PressLog& log, const SetPlace* place,
                     int* status)
{
    // Starloom shows y = 0 at the top, and the file starts with the bottom
    // row as FITS expects, so that programs that ignore this card (DS9,
    // Siril) show the frame the right way up too.
    WriteText(fits, file, "ROWORDER", "BOTTOM-UP", "first row is the bottom of the frame", status);
    if (frame == ExportFrame::Display) {
        // Empty is how FITS and astropy spell "no unit".
        WriteText(fits, file, "BUNIT", "", "grey levels 0..255 have no physical unit", status);
    } else {
        WriteText(fits, file, "BUNIT", "adu", "raw counts of the simulated camera", status);
    }
    WriteText(fits, file, "IMAGETYP", ImageType(frame, log), "kind of frame", status);
    WriteText(fits, file, "INSTRUME", "Starloom simulated CCD", "600 x 400 camera simulated by Starloom", status);
    if (IsCalibration(frame))
        WriteCalibrationCards(fits, file, frame, log, status);
    else
        WriteExposureCards(fits, file, log, status);
    if (place)
        WriteSetCards(fits, file, frame, log, *place, status);
    if (frame == ExportFrame::Display) {
        WriteInt(fits, file, "BLACKPT", MinLevel, "[adu] raw count shown as grey level 0", status);
        fits.writeComment(file, "Grey levels 0..255 of the display stretch, as the window shows them.", status);
    }
    WriteText(fits, file, "SWCREATE", "Starloom " STARLOOM_VERSION, "software that created this file", status);
    for (const std::string& line : log.history)
        fits.writeHistory(file, line.c_str(), status);
}
