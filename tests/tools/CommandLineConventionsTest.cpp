// SPDX-License-Identifier: GPL-3.0-or-later
// starloom-sim's answers to the questions every command-line program is
// asked: its version, its help under the short name, and a hint to --help
// that a mistake prints once.

#include "ToolTestSupport.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommandLineConventions, VersionUnderBothNames)
{
    for (const char* option : {"--version", "-V"}) {
        SCOPED_TRACE(option);
        const ToolRun run = RunTool({option});
        ASSERT_NE(run.status, -1) << run.err.toStdString();
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const QStringList lines = run.out.split('\n');
        // The version proper is what follows the first line's last space.
        EXPECT_EQ(lines.constFirst(), "starloom-sim (Starloom) " STARLOOM_VERSION);
        EXPECT_TRUE(run.out.contains("GPLv3+")) << run.out.toStdString();
        EXPECT_TRUE(run.out.endsWith('\n'));
    }
}

TEST(CommandLineConventions, VersionPlaysNothingAndWritesNothing)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString raw = temp.filePath("out");
    const ToolRun run = RunTool({"--raw", raw, "--version", "start=300,-10,4"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("starloom-sim (Starloom) ")) << run.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(raw));
}

TEST(CommandLineConventions, ShortHelpIsTheLongHelp)
{
    const ToolRun longHelp = RunTool({"--help"});
    const ToolRun shortHelp = RunTool({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.err, "");
    EXPECT_EQ(shortHelp.out, longHelp.out);
    for (const char* mention : {"-h, --help", "-V, --version"})
        EXPECT_TRUE(longHelp.out.contains(mention)) << mention;
}

// Each refusal is one line on standard error that points to --help once.
TEST(CommandLineConventions, RefusalPointsToHelpOnce)
{
    const QStringList lines[] = {
        {},
        {"--digest"},
        {"--bogus", "start=300,-10,4"},
        {"start=1,2"},
    };
    for (const QStringList& arguments : lines) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.count("--help"), 1) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("starloom-sim: ")) << run.err.toStdString();
    }
}

}  // namespace
