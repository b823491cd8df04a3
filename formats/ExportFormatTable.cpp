// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFormatTable.h"

#include <array>

// lupdate finds the Save dialog's texts by this mark; the table itself
// needs nothing of Qt, so outside Qt the mark is the text alone.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

constexpr std::string_view FitsEndings[] = {"fits", "fit", "fts"};
constexpr std::string_view PngEndings[] = {"png"};

constexpr std::array<ExportFormatRow, 5> Rows = {{
    {.option = "fits",
     .frame = ExportFrame::Raw,
     .encoding = FileEncoding::Fits,
     .help = "write RawFrame as a FITS image, 600 x 400, first row at the\n"
             "bottom (ROWORDER = 'BOTTOM-UP'): FITS pixel (i, j) is frame\n"
             "pixel (i - 1, 400 - j). Counts that all lie in 0..65535 are\n"
             "unsigned 16-bit (BITPIX 16, BZERO 32768), as cameras write\n"
             "them; any other frame is 32-bit float (BITPIX -32), which\n"
             "holds every count exactly. The header gives BUNIT, IMAGETYP\n"
             "('Light Frame', or 'Bias Frame' at 0 s), INSTRUME, the\n"
             "exposure time, CCD temperature, sky magnitude, whether a\n"
             "dark was subtracted and one HISTORY card per action.",
     .endings = FitsEndings,
     .dialogText = QT_TRANSLATE_NOOP("ExportFormat", "FITS 画像、生のカウント")},
    {.option = "fits-display",
     .frame = ExportFrame::Display,
     .encoding = FileEncoding::Fits,
     .help = "write DisplayFrame the same way as 8-bit grey levels.",
     .endings = FitsEndings,
     .dialogText = nullptr},
    {.option = "png",
     .frame = ExportFrame::Display,
     .encoding = FileEncoding::Png,
     .help = "write DisplayFrame as an 8-bit grey PNG, as the window shows it.",
     .endings = PngEndings,
     .dialogText = QT_TRANSLATE_NOOP("ExportFormat", "PNG 画像、表示どおり")},
    {.option = "fits-dark",
     .frame = ExportFrame::Dark,
     .encoding = FileEncoding::Fits,
     .help = "write the dark frame that the last dark action that took\n"
             "effect subtracted, as a camera with its shutter closed\n"
             "records it: trunc(BiasFrame + CalibrationDark) at each pixel,\n"
             "IMAGETYP 'Dark Frame' with that dark's exposure time and CCD\n"
             "temperature ('Bias Frame' for a dark of 0 s), stored like\n"
             "--fits.",
     .endings = FitsEndings,
     .dialogText = nullptr},
    {.option = "fits-bias",
     .frame = ExportFrame::Bias,
     .encoding = FileEncoding::Fits,
     .help = "write that dark's bias frame (BiasFrame), IMAGETYP\n"
             "'Bias Frame', exposure time 0.",
     .endings = FitsEndings,
     .dialogText = nullptr},
}};

}  // namespace

std::span<const ExportFormatRow> ExportFormatRows()
{
    return Rows;
}
