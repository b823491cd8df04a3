// SPDX-License-Identifier: GPL-3.0-or-later
// The table of export formats: what the window saves a name in, and rows
// that the tool and the window can tell apart.

#include "ExportFormats.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstring>

namespace {

// option names the row the window should save the path in, or is nullptr when SaveFormatForName
// must find none.
struct NameCase {
    const char* path;
    const char* option;  // the row the window saves it in; nullptr: none
};

// Only the last path component's final ending counts, in any case: "dir.png/frame.Png" is png,
// while "frame.fits.gz" and "folder.fits/frame" have no format.
const NameCase NameCases[] = {
    {"starloom-300s--10C-mag4.fits", "fits"},
    {"frame.FIT", "fits"},
    {"frame.fts", "fits"},
    {"dir.png/frame.Png", "png"},
    {"frame.jpg", nullptr},
    {"frame", nullptr},
    {"frame.fits.gz", nullptr},
    {"folder.fits/frame", nullptr},
};

TEST(ExportFormats, TheWindowSavesANameInTheFormatOfItsEnding)
{
    for (const NameCase& c : NameCases) {
        const ExportFormat* format = SaveFormatForName(QString::fromUtf8(c.path));
        const char* option = format ? format->option : nullptr;
        // Two strings are compared by content; when either is null the pointers are compared, so
        // an expected nullptr passes only when no format was found.
        if (c.option && option)
            EXPECT_STREQ(option, c.option) << c.path;
        else
            EXPECT_EQ(option, c.option) << c.path;
    }
}

TEST(ExportFormats, OptionsAndTheWindowsEndingsNameOneRowEach)
{
    QSet<QString> options, dialogEndings;
    for (const ExportFormat& format : ExportFormats()) {
        EXPECT_FALSE(options.contains(QString::fromLatin1(format.option))) << format.option;
        options << QString::fromLatin1(format.option);
        EXPECT_FALSE(format.endings.isEmpty()) << format.option;
        // ExportFormatOf must return the table's own entry, checked by address.
        EXPECT_EQ(&ExportFormatOf(format.option), &format);
        if (!format.dialogText)
            continue;
        for (const QString& ending : format.endings) {
            EXPECT_FALSE(dialogEndings.contains(ending)) << ending.toStdString();
            dialogEndings << ending;
        }
    }
}

TEST(ExportFormats, EndingsPatternListsEveryEndingUsualFirst)
{
    EXPECT_EQ(EndingsPattern(ExportFormatOf("fits")), QStringLiteral("*.fits *.fit *.fts"));
    EXPECT_EQ(EndingsPattern(ExportFormatOf("png")), QStringLiteral("*.png"));
}

}  // namespace
