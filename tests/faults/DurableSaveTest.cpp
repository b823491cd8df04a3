// SPDX-License-Identifier: GPL-3.0-or-later
// starloom-sim's files through a power cut. A run that reports success
// must have synced each file before renaming it into place (or the name
// may come back leading to an empty file) and, after the last new name in
// each folder (a file renamed in, a folder made), that folder (or the name
// may be lost). Seen through an interposer that logs those calls in order
// (DiskSyncs.c), and one that fails the folders' syncs.

#include "ToolTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <set>

namespace {

const QByteArray Earlier = "an earlier export that must survive";
const QByteArray Light = "start=300,-10,4";
const QByteArray Dark = "dark=300,-10,4";

// One line of the interposer's log: "sync", "rename" or "mkdir", the path
// and, for a rename, the new path.
struct DiskCall {
    QString call;
    QString path;
    QString to;
};

std::vector<DiskCall> ReadLog(const QString& file)
{
    std::vector<DiskCall> calls;
    for (const QByteArray& line : ReadFile(file).split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 2)
            calls.push_back({QString::fromUtf8(fields[0]), QFile::decodeName(fields[1]),
                             fields.size() > 2 ? QFile::decodeName(fields[2]) : QString()});
    }
    return calls;
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).path();
}

bool IsStaging(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(".starloom-") && path.endsWith(".tmp");
}

// Whether `calls` hold a sync of `path` after the call numbered `after`
// (-1: anywhere) and before the one numbered `before`.
bool SyncedBetween(const std::vector<DiskCall>& calls, const QString& path, std::ptrdiff_t after, std::ptrdiff_t before)
{
    for (std::ptrdiff_t i = after + 1; i < before; ++i)
        if (calls[std::size_t(i)].call == "sync" && calls[std::size_t(i)].path == path)
            return true;
    return false;
}

// Each staged file synced before its rename; each folder that gained a
// name synced after the last one it gained.
void ExpectDurable(const std::vector<DiskCall>& calls)
{
    const auto end = std::ptrdiff_t(calls.size());
    std::map<QString, std::ptrdiff_t> lastChange;  // folder: the last call that added a name to it
    for (std::ptrdiff_t i = 0; i < end; ++i) {
        const DiskCall& call = calls[std::size_t(i)];
        if (call.call == "rename") {
            if (IsStaging(call.path)) {
                EXPECT_TRUE(SyncedBetween(calls, call.path, -1, i))
                    << "renamed before it was synced: " << call.path.toStdString();
            }
            lastChange[FolderOf(call.to)] = i;
        } else if (call.call == "mkdir") {
            lastChange[FolderOf(call.path)] = i;
        }
    }
    for (const auto& [folder, change] : lastChange)
        EXPECT_TRUE(SyncedBetween(calls, folder, change, end))
            << "not synced after its last new name: " << folder.toStdString();
}

struct SaveCase {
    const char* name;
    std::vector<QByteArray> arguments;
    std::vector<QString> targets;  // where the files end up, relative to the run's folder
    std::function<void(const QDir&)> prepare;
};

void PrintTo(const SaveCase& save, std::ostream* out)
{
    *out << save.name;
}

// starloom-sim run in a folder of its own, its calls logged.
class LoggedDisk : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The run's folder as the log names it: absolute, links resolved.
    QString Folder() const { return QFileInfo(dir.path()).canonicalFilePath(); }

    ToolRun Run(const std::vector<QByteArray>& arguments, const QByteArray& setting = {})
    {
        RawLaunch launch;
        launch.directory = dir.path();
        launch.environment = {"LD_PRELOAD=" DISK_SYNCS, "STARLOOM_DISK_LOG=" + QFile::encodeName(LogFile())};
        if (!setting.isEmpty())
            launch.environment.push_back(setting);
        return RunToolBytes(arguments, launch);
    }

    QString LogFile() const { return logDir.filePath("log"); }

    QTemporaryDir dir;
    QTemporaryDir logDir;  // apart, so that the log is not one of the run's files
};

class DurableSave : public LoggedDisk, public testing::WithParamInterface<SaveCase> {};

TEST_P(DurableSave, SyncsEachFileBeforeItsRenameAndEachFolderAfterItsLastNewName)
{
    const SaveCase& save = GetParam();
    if (save.prepare)
        save.prepare(QDir(dir.path()));
    const ToolRun run = Run(save.arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<DiskCall> calls = ReadLog(LogFile());
    // Every file the run is to leave came in by a rename the log holds:
    // the interposer saw the run's calls.
    std::set<QString> renamedTo;
    for (const DiskCall& call : calls)
        if (call.call == "rename")
            renamedTo.insert(call.to);
    for (const QString& target : save.targets)
        EXPECT_EQ(renamedTo.count(Folder() + "/" + target), 1u) << target.toStdString();
    ExpectDurable(calls);
}

// Thirty frames in a set, one file each.
constexpr int SetFrames = 30;

std::vector<QByteArray> SetPresses()
{
    std::vector<QByteArray> arguments{"--set", "set"};
    arguments.insert(arguments.end(), SetFrames, Light);
    return arguments;
}

std::vector<QString> SetNames()
{
    std::vector<QString> names;
    for (int i = 1; i <= SetFrames; ++i)
        names.push_back(QStringLiteral("set/lights/light_%1.fits").arg(i, 4, 10, QLatin1Char('0')));
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Tool, DurableSave,
    testing::Values(
        SaveCase{"NewFilesInTheWorkingFolder", {"--fits", "a.fits", "--png", "c.png", Light}, {"a.fits", "c.png"}, {}},
        SaveCase{"ReplacedFile",
                 {"--fits", "a.fits", "--fits-display", "b.fits", Light, Dark},
                 {"a.fits", "b.fits"},
                 [](const QDir& folder) { WriteFile(folder.filePath("a.fits"), Earlier); }},
        SaveCase{"RawPlanesIntoNewFolders",
                 {"--raw", "out/sub", Light},
                 {"out/sub/RawFrame.raw", "out/sub/DisplayFrame.raw"},
                 {}},
        // The file a link leads to is replaced, in the link's target folder.
        SaveCase{"ThroughALinkIntoAnotherFolder",
                 {"--png", "link.png", Light},
                 {"other/picture.png"},
                 [](const QDir& folder) {
                     ASSERT_TRUE(folder.mkdir("other"));
                     WriteFile(folder.filePath("other/picture.png"), Earlier);
                     ASSERT_TRUE(QFile::link("other/picture.png", folder.filePath("link.png")));
                 }},
        SaveCase{"SetOfThirtyFiles", SetPresses(), SetNames(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that cannot be synced: the names are not safe, and a success
// would be a lie. The run fails with the reason, naming the file, and
// takes back what it did, as for any other failure before its end.
TEST_F(LoggedDisk, AFolderThatCannotBeSyncedFailsTheRunAndTakesItBack)
{
    WriteFile(dir.filePath("a.fits"), Earlier);
    const QMap<QString, QByteArray> before = FolderContents(dir.path());
    const ToolRun run = Run({"--fits", "a.fits", "--raw", "out/sub", Light}, "STARLOOM_FAIL_FOLDER_SYNC=1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.err,
        QStringLiteral("starloom-sim: cannot write 'a.fits': %1\n").arg(QString::fromLocal8Bit(std::strerror(EIO))))
        << run.err.toStdString();
    EXPECT_EQ(FolderContents(dir.path()), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));
}

}  // namespace
