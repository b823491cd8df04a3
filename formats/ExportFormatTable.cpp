// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFormatTable.h"

#include <array>

// lupdate finds the Save dialog's texts by this mark; the table itself
// needs nothing of Qt, so outside Qt the mark is the text alone.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// The web page's engine module reads the table for the names and texts
// alone; its writers, with cfitsio and zlib behind them, would nearly
// double the script that the page's first press waits for.
#ifdef STARLOOM_EXPORT_DESCRIPTIONS_ONLY
#define WRITER(function) nullptr
#else
#include "FitsFile.h"
#include "PngFile.h"
// Outside the page's engine module the macro passes the writer through, so each row's write holds
// FitsImageFile or PicturePngFile.
#define WRITER(function) function
#endif

namespace {

// The usual ending comes first, and EndingsPattern keeps this order, so the dialog pattern starts
// with *.fits.
constexpr std::string_view FitsEndings[] = {"fits", "fit", "fts"};
constexpr std::string_view PngEndings[] = {"png"};

// The order of these rows is the order ExportFormatRows returns. fits, fits-display, fits-dark and
// fits-bias share FitsImageFile and differ only in their frame. Only fits and png carry a dialog
// text, so only they appear in the Save image dialog; the dark and bias rows are still saved
// through OfferedForSaving.
constexpr std::array<ExportFormatRow, 5> Rows = {{
    {.option = "fits",
     .frame = ExportFrame::Raw,
     .write = WRITER(FitsImageFile),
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
     .mimeType = "image/fits",
     .dialogText = QT_TRANSLATE_NOOP("ExportFormat", "FITS 画像、生のカウント")},
    {.option = "fits-display",
     .frame = ExportFrame::Display,
     .write = WRITER(FitsImageFile),
     .help = "write DisplayFrame the same way as 8-bit grey levels.",
     .endings = FitsEndings,
     .mimeType = "image/fits",
     .dialogText = nullptr},
    {.option = "png",
     .frame = ExportFrame::Display,
     .write = WRITER(PicturePngFile),
     .help = "write DisplayFrame as an 8-bit grey PNG, as the window shows it.",
     .endings = PngEndings,
     .mimeType = "image/png",
     .dialogText = QT_TRANSLATE_NOOP("ExportFormat", "PNG 画像、表示どおり")},
    {.option = "fits-dark",
     .frame = ExportFrame::Dark,
     .write = WRITER(FitsImageFile),
     .help = "write the dark frame that the last dark action that took\n"
             "effect subtracted, as a camera with its shutter closed\n"
             "records it: trunc(BiasFrame + CalibrationDark) at each pixel,\n"
             "IMAGETYP 'Dark Frame' with that dark's exposure time and CCD\n"
             "temperature ('Bias Frame' for a dark of 0 s), stored like\n"
             "--fits.",
     .endings = FitsEndings,
     .mimeType = "image/fits",
     .dialogText = nullptr},
    {.option = "fits-bias",
     .frame = ExportFrame::Bias,
     .write = WRITER(FitsImageFile),
     .help = "write that dark's bias frame (BiasFrame), IMAGETYP\n"
             "'Bias Frame', exposure time 0.",
     .endings = FitsEndings,
     .mimeType = "image/fits",
     .dialogText = nullptr},
}};

// Endings are ASCII; the locale's own idea of case plays no part.
char AsciiLower(char c)
{
    // Only 'A' to 'Z' are shifted, by the fixed gap between the upper and lower ASCII letters, so
    // 'F' becomes 'f'. Every other byte, including the bytes of UTF-8 letters, passes through
    // unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    // Strings of different lengths never match, and this check also keeps the index below within
    // range for both of them.
    if (a.size() != b.size())
        return false;
    // For example, "FTS" against "fts" matches letter by letter, while "fit" against "fits" was
    // already refused by its length.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

}  // namespace

std::span<const ExportFormatRow> ExportFormatRows()
{
    // The span views the static array, so it stays valid for the whole run.
    return Rows;
}

bool OfferedForSaving(const ExportFormatRow& row)
{
    // Across the five rows this is true for fits and png through their dialog text, and for
    // fits-dark and fits-bias through their frame; fits-display alone is left out.
    return row.dialogText != nullptr || IsCalibration(row.frame);
}

bool HasEnding(const ExportFormatRow& row, std::string_view ending)
{
    // This is a linear scan over one to three endings. An empty `ending` matches none of them,
    // since no row has an empty ending.
    for (std::string_view own : row.endings)
        if (SameLetters(own, ending))
            return true;
    return false;
}

std::string EndingsPattern(const ExportFormatRow& row)
{
    std::string pattern;
    // The first ending gets "*." and each later one " *.", so FitsEndings builds "*.fits", then
    // "*.fits *.fit", then "*.fits *.fit *.fts".
    for (std::string_view ending : row.endings)
        pattern += (pattern.empty() ? "*." : " *.") + std::string(ending);
    return pattern;
}
