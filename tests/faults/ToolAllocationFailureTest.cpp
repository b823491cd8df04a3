// SPDX-License-Identifier: GPL-3.0-or-later
// starloom-sim when memory runs out: one allocation at a time fails, over a
// spread of a whole run, and every run must end with a status (0 with every
// file complete, or 1 with a message and the disk as it was), never with a
// signal, a partial file or a folder left behind.

#include "ToolTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

const QByteArray Earlier = "an earlier export that must survive";

// One run with every kind of output: the raw planes into two levels of
// new folders, three exports, one of which replaces an earlier file, and
// the digests on standard output.
class ToolAllocationFailure : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Reset();
        before = FolderContents(dir.path());
    }

    // Back to the folder every run starts from: the earlier export alone.
    void Reset()
    {
        QDir folder(dir.path());
        for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            QDir(folder.filePath(name)).removeRecursively();
            QFile::remove(folder.filePath(name));
        }
        QFile earlier(dir.filePath("a.fits"));
        if (earlier.open(QIODevice::WriteOnly))
            earlier.write(Earlier);
    }

    ToolRun Run(const QByteArray& setting)
    {
        RawLaunch launch;
        launch.directory = dir.path();
        launch.environment = {"LD_PRELOAD=" ALLOCATION_FAILURES, setting};
        return RunToolBytes({"--raw", "out/sub", "--fits", "a.fits", "--fits-display", "b.fits", "--png", "c.png",
                             "--digest", "start=300,-10,4", "dark=300,-10,4"},
                            launch);
    }

    // The run with nothing failing: what a successful run leaves, and how
    // many allocations it makes.
    struct Reference {
        QMap<QString, QByteArray> files;  // relative to the folder
        QString out;
        unsigned long allocations = 0;
    };

    const Reference& Expected()
    {
        static Reference reference = [this] {
            Reference r;
            const QString count = dir.filePath("count");
            const ToolRun run = Run("STARLOOM_ALLOCATION_COUNT=" + QFile::encodeName(count));
            QFile file(count);
            if (run.status == 0 && file.open(QIODevice::ReadOnly))
                r.allocations = file.readAll().trimmed().toULong();
            file.remove();
            r.files = Relative(FolderContents(dir.path()));
            r.out = run.out;
            Reset();
            return r;
        }();
        return reference;
    }

    QMap<QString, QByteArray> Relative(const QMap<QString, QByteArray>& contents) const
    {
        QMap<QString, QByteArray> relative;
        for (auto it = contents.begin(); it != contents.end(); ++it)
            relative[QDir(dir.path()).relativeFilePath(it.key())] = it.value();
        return relative;
    }

    // A status, never a signal; all the files or none of them.
    void Check(const ToolRun& run)
    {
        const auto after = Relative(FolderContents(dir.path()));
        Reset();
        ASSERT_NE(run.status, -1) << "ended without a status:" << run.err.toStdString();
        if (run.status == 0) {
            EXPECT_EQ(after, Expected().files);
            EXPECT_EQ(run.out, Expected().out);
            return;
        }
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("starloom-sim: ") || run.err.contains("Starloom: out of memory"))
            << run.err.toStdString();
        EXPECT_EQ(after, Relative(before)) << run.err.toStdString();
    }

    QTemporaryDir dir;
    QMap<QString, QByteArray> before;
};

TEST_F(ToolAllocationFailure, ReferenceRunWritesEverything)
{
    ASSERT_GT(Expected().allocations, 1000u) << "the allocator was not loaded, or counted nothing";
    EXPECT_EQ(Expected().files.size(), 3 + 2 + 8) << "a.fits, b.fits, c.png, out, out/sub and 8 planes";
    EXPECT_NE(Expected().files.value("a.fits"), Earlier);
    EXPECT_TRUE(Expected().out.contains("DarkPending=0")) << Expected().out.toStdString();
}

// The first allocations of the process, a geometric spread that reaches
// into every stage (set-up, planes, exports, staging, report), and an
// even one across the whole run.
TEST_F(ToolAllocationFailure, AnyOneAllocationFailing)
{
    const unsigned long total = Expected().allocations;
    ASSERT_GT(total, 1000u);
    std::set<unsigned long> spread;
    for (unsigned long n = 1; n <= 8; ++n)
        spread.insert(n);
    for (int k = 0; k <= 20; ++k)
        spread.insert(std::lround(std::pow(double(total), k / 20.0)));
    for (int k = 1; k <= 12; ++k)
        spread.insert(total * k / 13);
    spread.insert(total);
    for (const unsigned long n : spread) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(total));
        Check(Run("STARLOOM_FAIL_ALLOCATION=" + QByteArray::number(qulonglong(n))));
    }
}

// Sizes of the blocks that once brought the tool down: the planes' bytes
// (960,000 and 1,920,000 and Qt's headers on them), the PNG and the
// buffers that grow while a file is built, the planes' own columns and
// column pointers.
TEST_F(ToolAllocationFailure, EveryAllocationOfOneSizeFailing)
{
    for (const unsigned long size :
         {960000ul, 964818ul, 244818ul, 1920018ul, 131074ul, 262146ul, 1600ul, 3200ul, 4800ul}) {
        SCOPED_TRACE("size " + std::to_string(size));
        Check(Run("STARLOOM_FAIL_SIZE=" + QByteArray::number(qulonglong(size))));
    }
}

}  // namespace
