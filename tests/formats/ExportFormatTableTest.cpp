// SPDX-License-Identifier: GPL-3.0-or-later
// The table of export formats and the savable frames: rows that the tool,
// the window and the page can tell apart, endings matched in any case, and
// the names proposed for each frame.

#include "ExportFormatTable.h"
#include "SavableFrames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

// Row finds the row whose option equals the given text by scanning ExportFormatRows() in order;
// with no match it records a non-fatal failure and returns the first row, so the calling test
// keeps running but then checks against an unrelated row.
const ExportFormatRow& Row(std::string_view option)
{
    for (const ExportFormatRow& row : ExportFormatRows())
        if (row.option == option)
            return row;
    ADD_FAILURE() << "no row for " << option;
    return ExportFormatRows().front();
}

// Each option may appear once, and every row needs at least one ending, a writer and a MIME type;
// endings are checked for repeats only among rows with dialogText.
TEST(ExportFormatTable, OptionsAndTheSavedEndingsNameOneRowEach)
{
    std::set<std::string> options;
    std::set<std::string> savedLightEndings;
    for (const ExportFormatRow& row : ExportFormatRows()) {
        // insert's second member is false when the option was already in the set, which marks a
        // duplicate row.
        EXPECT_TRUE(options.insert(row.option).second) << row.option;
        EXPECT_FALSE(row.endings.empty()) << row.option;
        EXPECT_NE(row.write, nullptr) << row.option;
        EXPECT_NE(row.mimeType, nullptr) << row.option;
        // Save image picks the format by the name's ending alone.
        if (!row.dialogText)
            continue;
        // One set collects the endings of all dialog rows, so an ending such as "fit" in two of
        // them fails on the second and the format could not be told from the name.
        for (std::string_view ending : row.endings)
            EXPECT_TRUE(savedLightEndings.insert(std::string(ending)).second) << ending;
    }
}

// HasEnding takes the ending without its dot and ignores case: "FIT" and "Fts" match the fits row,
// while ".fits", the longer "fitsx" and the empty ending match nothing.
TEST(ExportFormatTable, EndingsMatchInAnyCaseWithoutTheDot)
{
    struct Case {
        const char* option;
        const char* ending;
        bool matches;
    };
    const Case cases[] = {
        {"fits", "fits", true},   {"fits", "FIT", true},    {"fits", "Fts", true}, {"png", "PNG", true},
        {"fits", ".fits", false}, {"fits", "fitsx", false}, {"fits", "", false},   {"png", "fits", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasEnding(Row(c.option), c.ending), c.matches) << c.option << " " << c.ending;
}

// Each ending becomes "*.ending", joined by single spaces in the row's own order, so the usual
// ending comes first.
TEST(ExportFormatTable, EndingsPatternListsEveryEndingUsualFirst)
{
    EXPECT_EQ(EndingsPattern(Row("fits")), "*.fits *.fit *.fts");
    EXPECT_EQ(EndingsPattern(Row("png")), "*.png");
}

// Exactly four rows are offered for saving, the two Save image formats plus the dark and bias FITS
// rows; adding or dropping an offered row changes this set.
TEST(ExportFormatTable, SavedAreTheSaveImageFormatsAndTheCalibrationFrames)
{
    std::set<std::string> saved;
    for (const ExportFormatRow& row : ExportFormatRows())
        if (OfferedForSaving(row))
            saved.insert(row.option);
    EXPECT_EQ(saved, (std::set<std::string>{"fits", "png", "fits-dark", "fits-bias"}));
}

// Raw and Display share one dialog title while dark and bias have titles of their own, and a frame
// is saved together with itself; the closing loop checks that SavableFrameOf returns the table's
// entry itself, by address.
TEST(SavableFrames, TheLightIsSavedFromOneDialogDarkAndBiasFromTheirOwn)
{
    EXPECT_TRUE(SavedTogether(ExportFrame::Raw, ExportFrame::Display));
    EXPECT_FALSE(SavedTogether(ExportFrame::Raw, ExportFrame::Dark));
    EXPECT_FALSE(SavedTogether(ExportFrame::Dark, ExportFrame::Bias));
    EXPECT_TRUE(SavedTogether(ExportFrame::Bias, ExportFrame::Bias));
    EXPECT_STREQ(SavableFrameOf(ExportFrame::Raw).dialogTitle, SavableFrameOf(ExportFrame::Display).dialogTitle);
    EXPECT_STRNE(SavableFrameOf(ExportFrame::Dark).dialogTitle, SavableFrameOf(ExportFrame::Bias).dialogTitle);
    for (const SavableFrame& savable : SavableFrames())
        EXPECT_EQ(&SavableFrameOf(savable.frame), &savable);
}

TEST(SavableFrames, ProposedNamesTellTheFramesConditions)
{
    // Record's triple shows up in the names as seconds, degrees Celsius and, for the light, mag:
    // {300, -10, 4} gives "300s-minus10C-mag4", the minus sign spelled out.
    PressLog none;
    PressLog lightOnly;
    lightOnly.Record(PressButton::Start, {300, -10, 4}, true);
    PressLog withDark = lightOnly;
    withDark.Record(PressButton::Dark, {600, 0, 6}, true);
    PressLog closedAtZero;
    closedAtZero.Record(PressButton::ClosedShutter, {0, 20, 8}, true);
    struct Case {
        const PressLog* log;
        const char* option;
        const char* name;  // empty: nothing of the kind to save yet
    };
    const Case cases[] = {
        {&none, "fits", ""},
        {&none, "fits-dark", ""},
        {&lightOnly, "fits", "starloom-300s-minus10C-mag4.fits"},
        {&lightOnly, "png", "starloom-300s-minus10C-mag4.png"},
        {&lightOnly, "fits-dark", ""},
        {&lightOnly, "fits-bias", ""},
        // The light keeps its exposure's name after Dark processing at
        // other settings; the dark and bias take the dark's, the bias at 0 s.
        {&withDark, "fits", "starloom-300s-minus10C-mag4.fits"},
        {&withDark, "fits-dark", "starloom-dark-600s-0C.fits"},
        {&withDark, "fits-bias", "starloom-bias-0s-0C.fits"},
        {&closedAtZero, "fits", ""},
        {&closedAtZero, "fits-dark", "starloom-dark-0s-20C.fits"},
        {&closedAtZero, "fits-bias", "starloom-bias-0s-20C.fits"},
    };
    // An empty expected name means ProposedFileName offers nothing, since no frame of that kind
    // has been recorded.
    for (const Case& c : cases)
        EXPECT_EQ(ProposedFileName(Row(c.option), *c.log), c.name) << c.option;
}

}  // namespace
