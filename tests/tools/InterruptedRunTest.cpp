// SPDX-License-Identifier: GPL-3.0-or-later
// starloom-sim stopped part way: a FIFO that nobody reads, Ctrl-C, SIGTERM
// or SIGHUP while it waits on a FIFO, and kill -9. A run that is stopped
// leaves the disk as it found it; one that is killed outright leaves hidden
// files that the next run into the same folder removes, and nothing that a
// live run still needs.

#include "ToolTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <future>
#include <ostream>

namespace {

const QByteArray Earlier = "an earlier export that must survive";

class InterruptedRun : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteFile(Path("kept.fits"), Earlier);
        ASSERT_EQ(::mkfifo(Native("pipe"), 0600), 0);
    }

    void TearDown() override
    {
        if (reader >= 0)
            ::close(reader);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    QByteArray Native(const QString& name) const { return QFile::encodeName(Path(name)); }

    // A reader that opens the FIFO and then reads nothing: the run fills
    // the pipe and waits.
    void OpenIdleReader()
    {
        reader = ::open(Native("pipe"), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0) << std::strerror(errno);
    }

    // A run under way, killed outright should the test end before it.
    struct WaitingRun {
        pid_t pid = 0;
        std::future<ToolRun> result;
        ~WaitingRun()
        {
            if (result.valid() && pid > 0)
                ::kill(pid, SIGKILL);
        }
    };

    // Starts a run that replaces kept.fits, makes new.png and then writes
    // into the FIFO; returns once it waits there.
    void StartWaitingRun(WaitingRun& run)
    {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        RawLaunch launch;
        const int write = ends[1];
        launch.inChild = [write] {
            // Whoever started the tests may have left these ignored.
            for (const int signal : {SIGINT, SIGTERM, SIGHUP})
                std::signal(signal, SIG_DFL);
            const pid_t self = ::getpid();
            if (::write(write, &self, sizeof self) != sizeof self)
                ::_exit(125);
        };
        const std::vector<QByteArray> arguments{"--fits",          Native("kept.fits"), "--png",
                                                Native("new.png"), "--fits-display",    Native("pipe"),
                                                "start=300,-10,4"};
        run.result = std::async(std::launch::async, [arguments, launch] { return RunToolBytes(arguments, launch); });
        // This process holds the writing end too, so a child that never
        // gets as far as writing is waited for a while, not for ever.
        pollfd started{ends[0], POLLIN, 0};
        const ssize_t got = ::poll(&started, 1, 120000) == 1 ? ::read(ends[0], &run.pid, sizeof run.pid) : 0;
        ::close(ends[0]);
        ::close(ends[1]);
        ASSERT_EQ(got, ssize_t(sizeof run.pid));
        // The regular files are in place before anything goes into the FIFO.
        QElapsedTimer waited;
        waited.start();
        while (ReadFile(Path("kept.fits")) == Earlier && waited.elapsed() < 120000)
            QThread::msleep(10);
        ASSERT_NE(ReadFile(Path("kept.fits")), Earlier) << "the run never got to its FIFO";
        QThread::msleep(100);
    }

    QStringList Leftovers() const
    {
        return QDir(dir.path()).entryList({".starloom-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir;
    int reader = -1;
};

// Refused at once, before anything is replaced: the run would otherwise
// wait for a reader that may never come, with the other files half done.
TEST_F(InterruptedRun, FifoWithoutAReaderIsRefusedAtOnceAndNothingIsWritten)
{
    const auto before = FolderContents(dir.path());
    QElapsedTimer took;
    took.start();
    const ToolRun run = RunTool(
        {"--fits", Path("kept.fits"), "--png", Path("new.png"), "--fits-display", Path("pipe"), "start=300,-10,4"});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(Path("pipe"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("no program is reading")) << run.err.toStdString();
    EXPECT_LT(took.elapsed(), 30000);
    EXPECT_EQ(FolderContents(dir.path()), before);
}

struct StopSignal {
    const char* name;
    int signal;
};

void PrintTo(const StopSignal& c, std::ostream* os)
{
    *os << c.name;
}

class StoppedRun : public InterruptedRun, public testing::WithParamInterface<StopSignal> {};

// Stopped while it waits on the FIFO, after the regular files are in
// place: they are taken back (the replaced one returns, the new one goes,
// nothing hidden stays), and the run then ends by the signal it got.
TEST_P(StoppedRun, TakesBackItsFilesAndEndsByTheSignal)
{
    OpenIdleReader();
    const auto before = FolderContents(dir.path());
    WaitingRun running;
    ASSERT_NO_FATAL_FAILURE(StartWaitingRun(running));
    ASSERT_EQ(::kill(running.pid, GetParam().signal), 0);
    const ToolRun run = running.result.get();
    EXPECT_EQ(run.signal, GetParam().signal) << run.status << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("stopped by")) << run.err.toStdString();
    EXPECT_EQ(FolderContents(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRun,
                         testing::Values(StopSignal{"Interrupt", SIGINT}, StopSignal{"Terminate", SIGTERM},
                                         StopSignal{"HangUp", SIGHUP}),
                         [](const testing::TestParamInfo<StopSignal>& info) { return info.param.name; });

// kill -9 allows no clean-up. Every rename comes before the first write
// into a stream, so the run killed there leaves a whole new set of regular
// files, not a mix; its hidden files go with the next run into the folder.
TEST_F(InterruptedRun, LeftoversOfAKilledRunGoWithTheNextRun)
{
    OpenIdleReader();
    WaitingRun running;
    ASSERT_NO_FATAL_FAILURE(StartWaitingRun(running));
    ASSERT_EQ(::kill(running.pid, SIGKILL), 0);
    EXPECT_EQ(running.result.get().signal, SIGKILL);
    EXPECT_NE(ReadFile(Path("kept.fits")), Earlier);
    EXPECT_TRUE(QFile::exists(Path("new.png")));
    ASSERT_FALSE(Leftovers().isEmpty()) << "the killed run left nothing to clean up";

    const ToolRun next = RunTool({"--png", Path("other.png"), "start=300,-10,4"});
    ASSERT_EQ(next.status, 0) << next.err.toStdString();
    EXPECT_EQ(Leftovers(), QStringList());
}

// A process number that was in use a moment ago and is free now.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Only what is provably left over goes: the process named in the name is
// gone and nobody holds a lock on the file. Anything else stays.
TEST_F(InterruptedRun, OnlyProvablyStaleFilesAreRemoved)
{
    const QString gone = QString::number(EndedProcess());
    const QString alive = QString::number(::getpid());
    struct Case {
        QString name;
        bool removed;
    };
    const Case cases[] = {
        {".starloom-" + gone + "-abc123.tmp", true},
        {".starloom-" + gone + "-zz9.old", true},
        {".starloom-" + alive + "-abc123.tmp", false},  // its process runs
        {".starloom-" + gone + "-locked.tmp", false},   // somebody holds its lock
        {".starloom-" + gone + "-abc123.txt", false},   // not a staging name
        {".starloom-notes.tmp", false},                 // no process named
        {".starloom-" + gone + "-UPPER.tmp", false},    // not a name a run makes
        {"starloom-" + gone + "-abc123.tmp", false},    // not hidden
    };
    for (const Case& c : cases)
        WriteFile(Path(c.name), "staged");
    const int lock = ::open(QFile::encodeName(Path(cases[3].name)).constData(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    const ToolRun run = RunTool({"--png", Path("new.png"), "start=300,-10,4"});
    ::close(lock);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(Path(c.name)), !c.removed) << c.name.toStdString();
}

}  // namespace
