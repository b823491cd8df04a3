// SPDX-License-Identifier: GPL-3.0-or-later
// starloom-sim: plays Starloom's button presses without a window.

#include "Actions.h"
#include "ExportRequest.h"
#include "FrameSet.h"
#include "FrameStatistics.h"
#include "HugePageHeap.h"
#include "OutputChecks.h"
#include "Paths.h"
#include "Random.h"
#include "RawPlanes.h"
#include "ReplayOptions.h"
#include "Report.h"
#include "Simulation.h"
#include "StagedFiles.h"
#include "StopSignals.h"
#include "WriteErrors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// Used where memory may have run out: no allocation on the way.
int FailPlainly(const char* message)
{
    std::fputs("starloom-sim: ", stderr);
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
    return 1;
}

// A failed allocation inside one of Qt's noexcept functions (a QHash that
// grows, the option parser's tables) cannot reach the handlers in main():
// it ends in std::terminate. That run ran out of memory like any other,
// and says so. Anything else thrown that far is a fault: it is named, and
// the run still aborts.
[[noreturn]] void EndTerminatedRun()
{
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            FailPlainly("out of memory");
            std::_Exit(1);
        } catch (...) {
            FailPlainly("stopped by an unexpected error");
        }
    }
    std::abort();
}

int Fail(int status, const QString& message)
{
    const QByteArray text = QByteArray("starloom-sim: ") + message.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
    return status;
}

// A descriptor among 0, 1 and 2 that is closed would be handed out by the
// next open(): a staged file would become standard output, and the report
// or a message would land in it. Each closed one gets /dev/null instead.
// Returns whether standard output was open.
bool ReserveStandardDescriptors()
{
    bool outputOpen = true;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == STDOUT_FILENO)
            outputOpen = false;
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
    return outputOpen;
}

// What the run prints: the digests, the statistics, both (digests first) or,
// without either, a short summary.
QString Report(const ReplayOptions& options)
{
    QString report;
    if (options.digest)
        report += PlaneDigests();
    if (options.stats)
        report +=
            QString::fromStdString(StatisticsLines(MeasureCounts(RawFrame, options.region.value_or(WholeFrame()))));
    return report.isEmpty() ? FrameSummary() : report;
}

// The report is the run's result: a write or flush that fails (a full
// disk, a closed pipe) fails the run.
QString WriteStandardOutput(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) != std::size_t(bytes.size())
        || std::fflush(stdout) != 0)
        return QStringLiteral("cannot write to standard output: %1").arg(SystemReason(errno));
    return {};
}

// File names are used as the bytes given; one that does not read as UTF-8
// could not be written under exactly that name, so it is refused.
QString ReadArguments(int argc, char* argv[], QStringList& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString text = QString::fromUtf8(bytes);
        if (text.toUtf8() != bytes)
            return QStringLiteral(
                       "'%1' is not UTF-8 text, so it cannot be used as a name unchanged; rename the "
                       "file or choose a name in UTF-8")
                .arg(ShownPath(bytes));
        arguments << text;
    }
    return {};
}

QString RegionOutside(const FrameRegion& region)
{
    return QStringLiteral("--region %1,%2,%3,%4 does not lie inside the %5 x %6 frame")
        .arg(region.x)
        .arg(region.y)
        .arg(region.width)
        .arg(region.height)
        .arg(FrameWidth)
        .arg(FrameHeight);
}

int Run(int argc, char* argv[], bool outputOpen)
{
    QStringList arguments;
    QString error = ReadArguments(argc, argv, arguments);
    if (!error.isEmpty())
        return Fail(2, error + QStringLiteral(" (see starloom-sim --help)"));
    const auto options = ParseReplayOptions(arguments, error);
    if (!options)
        return Fail(2, error + QStringLiteral(" (see starloom-sim --help)"));
    if (!outputOpen)
        return Fail(1, QStringLiteral("standard output is closed"));
    if (options->help) {
        error = WriteStandardOutput(ReplayUsage());
        return error.isEmpty() ? 0 : Fail(1, error);
    }
    if (options->version) {
        error = WriteStandardOutput(ReplayVersion());
        return error.isEmpty() ? 0 : Fail(1, error);
    }
    const QStringList rawFiles = options->rawDir.isEmpty() ? QStringList() : RawPlaneFiles(options->rawDir);
    error = CheckOutputTargets(options->rawDir, rawFiles, options->exports);
    if (!error.isEmpty())
        return Fail(2, error);

    StartRandomSourceOfStudent(options->student);
    SetUpSimulation();
    if (options->region && !RegionInside(*options->region, FrameWidth, FrameHeight))
        return Fail(2, RegionOutside(*options->region));
    // The set's files are made as the presses go: each press replaces the
    // frames of the one before.
    FrameSet set;
    QString setError;
    const auto takeForSet = [&set, &setError](const ReplayAction& action, bool tookEffect, const PressLog& log) {
        if (setError.isEmpty())
            setError = set.Take(action.button, tookEffect, log);
    };
    const PressLog log =
        PlayActions(options->actions, options->student, options->setDir.isEmpty() ? AfterAction() : takeForSet);
    if (!setError.isEmpty())
        return Fail(1, QStringLiteral("cannot write the set in '%1': %2").arg(options->setDir, setError));

    // Whatever happens from here on, `files` takes back what it did unless
    // the run gets as far as Keep(): an error return, an exception.
    StagedFiles files;
    if (!options->rawDir.isEmpty())
        error = files.MakeFolders(options->rawDir);
    if (error.isEmpty())
        error = StageExports(options->exports, log, files);
    if (error.isEmpty() && !options->rawDir.isEmpty())
        error = StageRawPlanes(options->rawDir, files);
    if (error.isEmpty() && !options->setDir.isEmpty())
        error = files.MakeFolders(options->setDir);
    if (error.isEmpty() && !options->setDir.isEmpty())
        error = set.Stage(options->setDir, files);
    if (error.isEmpty())
        error = files.PutInPlace();
    // An export written to standard output is all that goes there.
    if (error.isEmpty() && !files.WritesStandardOutput())
        error = WriteStandardOutput(Report(*options));
    if (!error.isEmpty() && StopSignal() != 0)
        return Fail(1, QString::fromLatin1(StopSignalName(StopSignal()))
                           + QStringLiteral("; the files of the run were taken back"));
    if (!error.isEmpty())
        return Fail(1, error);
    files.Keep();
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    std::set_terminate(EndTerminatedRun);
    // A reader that goes away is a failed write (EPIPE), not a killed run.
    std::signal(SIGPIPE, SIG_IGN);
    // The set-up touches some 11 MB of fresh frame planes; where a 4 KiB page
    // fault is expensive (virtual machines) those faults cost far more than
    // the set-up's own work. A heap on huge pages, as the window program
    // prepares, takes them in a few 2 MiB faults.
    PrepareHugePageHeap(std::size_t{32} << 20);
    const bool outputOpen = ReserveStandardDescriptors();
    // Ctrl-C, SIGTERM or SIGHUP while files are staged: taken back first.
    // After the line above, so that its pipe cannot become standard output.
    CatchStopSignals();
    // Out of memory or anything else thrown: a message and status 1, with
    // the disk as it was (the staged files are taken back on the way out).
    int status = 1;
    try {
        status = Run(argc, argv, outputOpen);
    } catch (const std::bad_alloc&) {
        status = FailPlainly("out of memory");
    } catch (const std::exception& error) {
        status = FailPlainly(error.what());
    } catch (...) {
        status = FailPlainly("stopped by an unexpected error");
    }
    // A run that a stop signal failed ends by that signal, once its files
    // are taken back, so that a shell or a script sees it was stopped.
    if (status != 0 && StopSignal() != 0)
        EndByStopSignal(StopSignal());
    return status;
}
