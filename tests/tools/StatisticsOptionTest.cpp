// SPDX-License-Identifier: GPL-3.0-or-later
// starloom-sim --stats and --region as a teacher runs them: the lines it
// prints, their agreement with the raw frame it writes, and the command
// lines it refuses. The values themselves are checked against numpy by
// StatisticsNumpyTest.py.

#include "ToolTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// Each test gets its own temporary folder, removed with the fixture; Path names a file inside it,
// so --raw output never lands in the working folder.
class StatisticsOption : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return QDir(temp.path()).filePath(name); }
    QTemporaryDir temp;
};

// Keeps the text before the first '=' of each non-empty line; a line with no '=' comes back whole,
// so a stray line also shows in the comparison.
QStringList Names(const QString& out)
{
    QStringList names;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char('='), 0, 0);
    return names;
}

TEST_F(StatisticsOption, PrintsOneLinePerFieldInOrder)
{
    // Without --region the whole 600 x 400 frame (Width x Height) is measured: 240000 pixels.
    const ToolRun run = RunTool({"--stats", "start=300,-10,4"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The lists compare element by element, so a reordered, missing or extra line fails.
    EXPECT_EQ(Names(run.out), (QStringList{"pixels", "mean", "stddev", "min", "max", "median"}));
    EXPECT_TRUE(run.out.startsWith("pixels=240000\nmean=")) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith('\n'));
    // Two decimals exactly where the issue asks for them.
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.section('=', 0, 0);
        const QString value = line.section('=', 1);
        // Only mean, stddev and median are real values; pixels, min and max are whole numbers and
        // must carry no point at all.
        const bool real = name == "mean" || name == "stddev" || name == "median";
        EXPECT_EQ(value.contains('.'), real) << line.toStdString();
        if (real) {
            // section('.', 1) is everything after the first point, so "mean=1012.34" gives "34",
            // of size 2.
            EXPECT_EQ(value.section('.', 1).size(), 2) << line.toStdString();
        }
    }
}

TEST_F(StatisticsOption, MinAndMaxAreThoseOfTheRawFrame)
{
    // The region is read as x, y, width, height: x 10 to 39 and y 20 to 59, the same bounds as the
    // loops below.
    const ToolRun run =
        RunTool({"--raw", Path("raw"), "--stats", "--region", "10,20,30,40", "start=300,-10,4", "dark=300,-10,4"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<std::int32_t> raw = ReadIntPlane(Path("raw/RawFrame.raw"));
    // Planes are stored x outer and y inner, so pixel (x, y) is at x * Height + y. The search
    // starts from the region's first pixel (10, 20) instead of a sentinel value.
    std::int32_t lowest = raw[10 * Height + 20], highest = lowest;
    for (int x = 10; x < 40; ++x)
        for (int y = 20; y < 60; ++y) {
            lowest = std::min(lowest, raw[std::size_t(x) * Height + y]);
            highest = std::max(highest, raw[std::size_t(x) * Height + y]);
        }
    // 30 wide times 40 high gives 1200 pixels.
    EXPECT_TRUE(run.out.startsWith("pixels=1200\n")) << run.out.toStdString();
    // The newlines on both sides anchor the whole line, so min=12 cannot pass by matching inside
    // min=123.
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nmin=%1\n").arg(lowest))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nmax=%1\n").arg(highest))) << run.out.toStdString();
}

TEST_F(StatisticsOption, DigestComesFirstThenTheStatistics)
{
    const ToolRun run = RunTool({"--digest", "--stats", "start=300,-10,4"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("RawFrame sha256=")) << run.out.toStdString();
    // The digest's DarkPending=1 line must be followed directly by pixels=, so the statistics come
    // after the whole digest.
    EXPECT_TRUE(run.out.contains("\nDarkPending=1\npixels=240000\n")) << run.out.toStdString();
}

TEST_F(StatisticsOption, SinglePixelHasNoDeviation)
{
    // (599, 399) is the last pixel of the frame, so a 1 x 1 region there lies just inside it.
    const ToolRun run = RunTool({"--stats", "--region", "599,399,1,1", "start=300,-10,4"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("pixels=1\n"));
    // With a single value the deviation is printed as nan, not as 0.
    EXPECT_TRUE(run.out.contains("\nstddev=nan\n")) << run.out.toStdString();
}

// One refused command line: the arguments that follow --raw, and `named`, text the error message
// must contain.
struct Refused {
    QStringList arguments;
    const char* named;
};

// gtest calls this to show a parameter. Each argument is printed in brackets, so an empty argument
// still shows up as [].
void PrintTo(const Refused& refused, std::ostream* out)
{
    *out << '[' << refused.arguments.join(QStringLiteral("] [")).toStdString() << ']';
}

// Adds the table row as the parameter while keeping the base fixture's temporary folder and Path.
class StatisticsRefused : public StatisticsOption, public ::testing::WithParamInterface<Refused> {};

// Status 2, a message naming the culprit, nothing printed, and the raw
// folder the run made taken back.
TEST_P(StatisticsRefused, WithStatusTwo)
{
    // --raw is always prepended, so every row also checks that a refused run leaves no raw folder
    // behind.
    const ToolRun run = RunTool(QStringList{"--raw", Path("out")} + GetParam().arguments);
    // -1 means the program did not exit normally (a crash or a timeout); the assertion stops the
    // test before the other checks are made.
    ASSERT_NE(run.status, -1) << run.err.toStdString();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.contains(GetParam().named)) << "stderr: " << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("out")));
}

// Rows with borderline values: 599,0,2,1 ends one column past the right edge. For
// 100,0,2147483600,10 the end, 100 + 2147483600 = 2147483700, is past the largest 32-bit int.
// 99999999999 does not fit in an int at all. The --region= form is parsed the same way. An empty
// value is named by the option itself. The last row presses only dark, and the message must show
// the expected start=E,T,M form.
INSTANTIATE_TEST_SUITE_P(Table, StatisticsRefused,
                         ::testing::Values(
                             // Not inside the 600 x 400 frame.
                             Refused{{"--stats", "--region", "0,0,601,400", "start=300,-10,4"}, "0,0,601,400"},
                             Refused{{"--stats", "--region", "0,0,600,401", "start=300,-10,4"}, "0,0,600,401"},
                             Refused{{"--stats", "--region", "599,0,2,1", "start=300,-10,4"}, "599,0,2,1"},
                             Refused{{"--stats", "--region", "-1,0,10,10", "start=300,-10,4"}, "-1,0,10,10"},
                             Refused{{"--stats", "--region=0,-5,10,10", "start=300,-10,4"}, "0,-5,10,10"},
                             Refused{{"--stats", "--region", "10,10,0,10", "start=300,-10,4"}, "10,10,0,10"},
                             Refused{{"--stats", "--region", "10,10,10,-1", "start=300,-10,4"}, "10,10,10,-1"},
                             Refused{{"--stats", "--region", "100,0,2147483600,10", "start=300,-10,4"}, "2147483600"},
                             // Not four whole numbers.
                             Refused{{"--stats", "--region", "1,2,3", "start=300,-10,4"}, "'1,2,3'"},
                             Refused{{"--stats", "--region", "1,2,3,4,5", "start=300,-10,4"}, "'1,2,3,4,5'"},
                             Refused{{"--stats", "--region", "a,2,3,4", "start=300,-10,4"}, "'a,2,3,4'"},
                             Refused{{"--stats", "--region", "1, 2,3,4", "start=300,-10,4"}, "'1, 2,3,4'"},
                             Refused{{"--stats", "--region", "", "start=300,-10,4"}, "--region"},
                             Refused{{"--stats", "--region", "99999999999,0,1,1", "start=300,-10,4"}, "99999999999"},
                             Refused{{"--stats", "--region", "1,1,1,1", "--region", "2,2,2,2", "start=300,-10,4"},
                                     "more than once"},
                             // A region without --stats would be silently ignored.
                             Refused{{"--region", "1,1,1,1", "start=300,-10,4"}, "--stats"},
                             // Nothing was exposed: there is no frame to measure.
                             Refused{{"--stats", "dark=300,-10,4"}, "start=E,T,M"}));

}  // namespace
