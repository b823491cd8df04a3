// SPDX-License-Identifier: GPL-3.0-or-later
// Where starloom-sim's files land when the names are odd: names that are
// not UTF-8, FIFOs, devices and standard output, links, two names for one
// file, a value that is really an option; and that a run whose report or
// stream cannot be written fails and leaves the disk as it found it.

#include "ToolTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <ostream>

namespace {

// The bytes every test seeds kept.fits with. A test that ends with kept.fits still holding exactly
// these bytes shows that the run either put the earlier file back or never touched it.
const QByteArray Earlier = "an earlier export that must survive";

// Sets only the child's working folder, so that relative or raw-byte names given to RunToolBytes
// resolve inside the test's temporary folder and not wherever the test program was started.
RawLaunch InFolder(const QString& folder)
{
    RawLaunch launch;
    launch.directory = folder;
    return launch;
}

// Each test gets a fresh temporary folder that holds kept.fits with Earlier in it. Many tests
// compare FolderContents before and after a run to show that a refused or failed run left the disk
// as it found it.
class OutputTargets : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid folder every path below would point nowhere, so the test stops here
        // instead of reporting misleading failures.
        ASSERT_TRUE(dir.isValid());
        WriteFile(Path("kept.fits"), Earlier);
    }
    // Path joins a name onto the folder as text. Native gives the same path as file-system bytes,
    // for POSIX calls and for RunToolBytes.
    QString Path(const QString& name) const { return dir.filePath(name); }
    QByteArray Native(const QString& name) const { return QFile::encodeName(Path(name)); }

    // The FITS file of the one exposure every test takes, written the
    // ordinary way.
    static QByteArray ReferenceFits()
    {
        // A function-local static: the reference run happens once per test program and is shared
        // by every test. It writes into its own throwaway folder, and the file is read back before
        // that QTemporaryDir is destroyed at the end of the lambda.
        static const QByteArray bytes = [] {
            QTemporaryDir temp;
            RunTool({"--fits", temp.filePath("r.fits"), "start=300,-10,4"});
            return ReadFile(temp.filePath("r.fits"));
        }();
        return bytes;
    }

    // Deleted with everything in it when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir dir;
};

// --- names as bytes ----------------------------------------------------

struct ByteName {
    // name labels the case in gtest's output, file is the raw bytes given as the output name, and
    // shown is how the error message is expected to spell the bad bytes: as \x escapes with
    // upper-case hex.
    const char* name;
    QByteArray file;  // not UTF-8
    const char* shown;
};

// Gives gtest a readable label for the parameter instead of a byte dump of the struct.
void PrintTo(const ByteName& c, std::ostream* os)
{
    *os << c.name;
}

class NameNotUtf8 : public OutputTargets, public testing::WithParamInterface<ByteName> {};

// Such a name cannot be written unchanged; it is refused, never written
// under a name with replacement characters.
TEST_P(NameNotUtf8, IsRefusedWithStatusTwoAndNamed)
{
    const auto before = FolderContents(dir.path());
    // Passed as raw bytes because these names are not valid text. Relative to the folder set by
    // InFolder, so a wrongly written file would show up in the snapshot.
    const ToolRun run = RunToolBytes({"--fits", GetParam().file, "start=300,-10,4"}, InFolder(dir.path()));
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().shown)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("not UTF-8")) << run.err.toStdString();
    EXPECT_EQ(FolderContents(dir.path()), before);
}

// Three ways to break UTF-8: bytes that never appear in it, a Latin-1 é on its own, and a two-byte
// lead byte \xc3 followed by '.', which cannot continue it.
INSTANTIATE_TEST_SUITE_P(Names, NameNotUtf8,
                         testing::Values(ByteName{"InvalidUtf8", "\xff\xfe.fits", "\\xFF\\xFE.fits"},
                                         ByteName{"Latin1", "caf\xe9.png", "caf\\xE9.png"},
                                         ByteName{"TruncatedSequence", "a\xc3.fits", "a\\xC3.fits"}),
                         [](const testing::TestParamInfo<ByteName>& info) { return info.param.name; });

TEST_F(OutputTargets, Utf8NameIsWrittenUnderExactlyThoseBytes)
{
    const QByteArray name = "caf\xc3\xa9 \xe6\x98\x9f.fits";  // café 星
    // stat on the exact byte path shows the file carries these bytes unchanged. Reading it back
    // through the decoded QString shows that it holds the reference export.
    const ToolRun run = RunToolBytes({"--fits", name, "start=300,-10,4"}, InFolder(dir.path()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(dir.path()) + "/" + name, &info), 0);
    EXPECT_EQ(ReadFile(dir.filePath(QString::fromUtf8(name))), ReferenceFits());
}

// A working folder that has been removed (a shell left open in a folder
// deleted elsewhere): relative names lead nowhere, which is a failure with
// a message, not a crash.
TEST_F(OutputTargets, WorkingFolderThatIsGoneFailsWithAMessage)
{
    // The child is started in "gone", and inChild removes that folder, so the tool begins with a
    // working folder that no longer exists.
    RawLaunch launch = InFolder(Path("gone"));
    const QByteArray gone = Native("gone");
    launch.inChild = [gone] { ::rmdir(gone.constData()); };
    // Tried once for a file option and once for --raw. The folder is made again on each pass
    // because the previous child removed it.
    for (const QByteArray& option : {QByteArray("--fits"), QByteArray("--raw")}) {
        SCOPED_TRACE(option.constData());
        ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
        const ToolRun run = RunToolBytes({option, "a", "start=300,-10,4"}, launch);
        // Either refusal status is accepted. The test insists only on a message carrying ENOENT's
        // text, and on an ordinary exit rather than a crash.
        EXPECT_TRUE(run.status == 1 || run.status == 2) << run.status << run.err.toStdString();
        // strerror gives text in the local encoding, so it is decoded with fromLocal8Bit before it
        // is searched for in the tool's error output.
        EXPECT_TRUE(run.err.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << run.err.toStdString();
    }
}

// --- FIFOs, devices and standard output ----------------------------------

// A reader already there, as a FIFO needs one: opened without waiting for
// the writer, then read until the writer closes.
int OpenReader(const QByteArray& fifo)
{
    // O_NONBLOCK lets an open for reading return at once, although no writer has the FIFO yet.
    // Once it is open, non-blocking mode is cleared so that later reads wait for data or for the
    // writer to close.
    const int fd = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// most stops the reading once at least that many bytes have arrived; -1 reads until the writer
// closes. The descriptor is closed on every path, so the caller must not close it again. Closing
// early is how a reader that leaves is simulated.
QByteArray ReadUntilClosed(int fd, qsizetype most = -1)
{
    QByteArray bytes;
    char buffer[4096];
    // A read before the writer has opened returns 0 too; the writer is the
    // tool started just after, so a few empty reads are waited out.
    for (int empty = 0; empty < 12000 && (most < 0 || bytes.size() < most);) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried and not counted as empty.
        if (got < 0 && errno == EINTR)
            continue;
        // Any other read error ends the loop with whatever has arrived so far.
        if (got < 0)
            break;
        if (got == 0) {
            // After data has come, a read of 0 means the writer closed: the stream is complete.
            if (!bytes.isEmpty())
                break;
            ++empty;
            ::usleep(10000);
            continue;
        }
        bytes.append(buffer, got);
    }
    ::close(fd);
    return bytes;
}

TEST_F(OutputTargets, FifoIsWrittenIntoAndStaysAFifo)
{
    ASSERT_EQ(::mkfifo(Native("pipe"), 0600), 0);
    const int reader = OpenReader(Native("pipe"));
    ASSERT_GE(reader, 0);
    // Read on another thread because RunTool waits for the tool, and the tool's writes block once
    // the pipe is full; reading afterwards on this thread would never finish.
    auto received = std::async(std::launch::async, [reader] { return ReadUntilClosed(reader); });
    const ToolRun run = RunTool({"--fits", Path("pipe"), "start=300,-10,4"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The stream must match the regular-file export byte for byte.
    EXPECT_EQ(received.get(), ReferenceFits());
    struct stat info {};
    // lstat and not stat, so a regular file or link renamed into the FIFO's place would fail
    // S_ISFIFO. This shows the tool wrote into the FIFO instead of replacing it.
    ASSERT_EQ(::lstat(Native("pipe"), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(OutputTargets, DashIsStandardOutputAndTakesThePlaceOfTheSummary)
{
    RawLaunch launch;
    // The child's standard output is this file, so whatever "-" produces lands in out.
    launch.standardOutput = ::open(Native("out").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(launch.standardOutput, 0);
    const ToolRun run = RunToolBytes({"--fits", "-", "start=300,-10,4"}, launch);
    ::close(launch.standardOutput);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // out must equal the FITS export exactly, so no summary text may be mixed into standard
    // output.
    EXPECT_EQ(ReadFile(Path("out")), ReferenceFits());
}

// Copies of /dev/null and /dev/full made with mknod(2), which needs root.
TEST_F(OutputTargets, CharacterDevicesAreWrittenIntoNeverReplaced)
{
    // If either mknod fails, the test skips, and errno from the call that failed is reported.
    if (::mknod(Native("null"), S_IFCHR | 0666, makedev(1, 3)) != 0
        || ::mknod(Native("full"), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here (" << std::strerror(errno) << ")";
    const ToolRun toNull = RunTool({"--fits", Path("null"), "start=300,-10,4"});
    EXPECT_EQ(toNull.status, 0) << toNull.err.toStdString();
    // A full device fails the run, and the regular files of the run are
    // taken back: the new one goes, the replaced one comes back.
    const ToolRun toFull = RunTool(
        {"--png", Path("new.png"), "--fits-display", Path("kept.fits"), "--fits", Path("full"), "start=300,-10,4"});
    // The write into the full device fails with ENOSPC, and the run reports it with status 1.
    EXPECT_EQ(toFull.status, 1) << toFull.err.toStdString();
    EXPECT_TRUE(toFull.err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << toFull.err.toStdString();
    // lstat confirms that each device is still a character device and not a regular file renamed
    // over it.
    for (const char* device : {"null", "full"}) {
        struct stat info {};
        ASSERT_EQ(::lstat(Native(device), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << device << " was replaced";
    }
    EXPECT_FALSE(QFileInfo::exists(Path("new.png")));
    EXPECT_EQ(ReadFile(Path("kept.fits")), Earlier);
    // Three entries: kept.fits, null and full. Neither new.png nor any hidden staging file may
    // remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              3);
}

// A reader that goes away: the write fails (EPIPE), the run ends with
// status 1 rather than being killed, and its regular files are taken back.
TEST_F(OutputTargets, FifoWhoseReaderLeavesFailsTheRunAndTakesBackTheFiles)
{
    ASSERT_EQ(::mkfifo(Native("pipe"), 0600), 0);
    const int fd = OpenReader(Native("pipe"));
    ASSERT_GE(fd, 0);
    // Reads the first bytes of the 1 MB file and goes.
    auto reader = std::async(std::launch::async, [fd] { return ReadUntilClosed(fd, 1000); });
    const ToolRun run = RunTool(
        {"--fits", Path("kept.fits"), "--png", Path("new.png"), "--fits-display", Path("pipe"), "start=300,-10,4"});
    // Checks that the stream really started: a FITS header begins with the keyword SIMPLE.
    EXPECT_TRUE(reader.get().startsWith("SIMPLE"));
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(Path("pipe"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLocal8Bit(std::strerror(EPIPE)))) << run.err.toStdString();
    EXPECT_EQ(ReadFile(Path("kept.fits")), Earlier);
    EXPECT_FALSE(QFileInfo::exists(Path("new.png")));
    // Two entries: kept.fits and pipe.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              2);
}

struct Refused {
    const char* name;
    // Creates the node to be refused at the given path; said is text the refusal message must
    // contain.
    void (*make)(const QByteArray& path);
    const char* said;
};

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << c.name;
}

void MakeSocket(const QByteArray& path)
{
    // bind creates the socket file in the folder. Closing the descriptor leaves that file behind,
    // which is all the test needs.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most size − 1 bytes keeps the terminating NUL from the zero-filled address.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    // An ASSERT in a void helper returns only from the helper. The test still goes on to its own
    // lstat, which then fails if no node was made.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
}

void MakeBrokenLink(const QByteArray& path)
{
    // The relative target resolves against the link's own folder, where nothing by that name
    // exists.
    ASSERT_EQ(::symlink("nowhere/at/all", path.constData()), 0);
}

// Two links that lead to each other: a loop, not a link to nothing.
void MakeLinkLoop(const QByteArray& path)
{
    // path points to path.other and path.other points back to path, so resolving either ends in
    // ELOOP rather than ENOENT.
    ASSERT_EQ(::symlink((path + ".other").constData(), path.constData()), 0);
    ASSERT_EQ(::symlink(path.constData(), (path + ".other").constData()), 0);
}

class RefusedNode : public OutputTargets, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedNode, IsRefusedWithStatusTwoAndLeftAlone)
{
    // The socket's path must fit in sun_path: a short name in this folder.
    const QByteArray node = Native("n");
    GetParam().make(node);
    // Inode and mode are compared afterwards: a node replaced by a new file or changed in type
    // would differ in one of them.
    struct stat before {};
    ASSERT_EQ(::lstat(node, &before), 0);
    const ToolRun run = RunTool({"--fits", Path("n"), "start=300,-10,4"});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().said)) << run.err.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(node, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(Nodes, RefusedNode,
                         testing::Values(Refused{"Socket", MakeSocket, "neither a regular file"},
                                         Refused{"BrokenLink", MakeBrokenLink, "symbolic link to nothing"},
                                         Refused{"LinkLoop", MakeLinkLoop, "Too many levels of symbolic links"}),
                         [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

TEST_F(OutputTargets, LinkToAFileWritesThatFileAndStaysALink)
{
    // QFile::link makes a symbolic link: link.fits leads to kept.fits.
    ASSERT_TRUE(QFile::link(Path("kept.fits"), Path("link.fits")));
    const ToolRun run = RunTool({"--fits", Path("link.fits"), "start=300,-10,4"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(Path("link.fits")).isSymLink());
    // The export goes through the link into its target, and the link itself stays a link.
    EXPECT_EQ(ReadFile(Path("kept.fits")), ReferenceFits());
}

// --- paths the system cannot take ------------------------------------------

struct LongPath {
    const char* name;
    // said is the part of the message that tells the cases apart.
    QByteArray path;  // relative to the test's folder
    const char* said;
};

void PrintTo(const LongPath& c, std::ostream* os)
{
    *os << c.name;
}

// Concatenates piece times times: Repeated("d/", 3) gives "d/d/d/".
QByteArray Repeated(const QByteArray& piece, int times)
{
    QByteArray path;
    for (int i = 0; i < times; ++i)
        path += piece;
    return path;
}

class PathTooDeep : public OutputTargets, public testing::WithParamInterface<LongPath> {};

// Refused as a bad argument, with nothing written: never a crash, however
// many folders the path names.
TEST_P(PathTooDeep, IsRefusedWithStatusTwo)
{
    const auto before = FolderContents(dir.path());
    const ToolRun run = RunToolBytes({"--fits", GetParam().path, "start=300,-10,4"}, InFolder(dir.path()));
    // The message may echo a path thousands of bytes long, so only its ends are printed on
    // failure. signal is printed in case the tool died instead of exiting.
    EXPECT_EQ(run.status, 2) << run.signal << run.err.left(300).toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().said)) << run.err.right(300).toStdString();
    EXPECT_EQ(FolderContents(dir.path()), before);
}

// Byte counts: 2000 × "d/" + "x.fits" is 4,006; 2040 × "d/" + "x.fits" is 4,086; 2000 × "dd/" +
// "x.fits" is 6,006; and the last case is one name of 305 bytes.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathTooDeep,
    testing::Values(
        // 2,000 missing folders, 4,006 bytes: within the system's limit.
        LongPath{"ThousandsOfMissingFolders", Repeated("d/", 2000) + "x.fits", "does not exist"},
        // Within the limit itself, but not with the temporary name beside it.
        LongPath{"NoRoomForTheTemporaryName", Repeated("d/", 2040) + "x.fits", "the path is too long"},
        LongPath{"LongerThanTheSystemTakes", Repeated("dd/", 2000) + "x.fits", "the path is too long"},
        LongPath{"NameLongerThanAFolderEntry", Repeated("a", 300) + ".fits", "a name in it is too long"}),
    [](const testing::TestParamInfo<LongPath>& info) { return info.param.name; });

// --- one file under two names ---------------------------------------------

struct SameFile {
    const char* name;
    // Each '@' is replaced by the test's folder before the run.
    QStringList arguments;  // "@" stands for the folder
};

void PrintTo(const SameFile& c, std::ostream* os)
{
    *os << c.name;
}

class SameFileTwice : public OutputTargets, public testing::WithParamInterface<SameFile> {};

TEST_P(SameFileTwice, IsRefusedBeforeAnythingIsWritten)
{
    // kept.fits gets three names: itself, a symbolic link link.fits and a hard link hard.fits. out
    // is an existing folder for the --raw cases.
    ASSERT_TRUE(QFile::link(Path("kept.fits"), Path("link.fits")));
    ASSERT_EQ(::link(Native("kept.fits"), Native("hard.fits")), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const auto before = FolderContents(dir.path());
    QStringList arguments;
    // Taken by value so that replace can change the copy.
    for (QString argument : GetParam().arguments)
        arguments << argument.replace('@', dir.path());
    const ToolRun run = RunTool(arguments + QStringList{"start=300,-10,4"});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("asked for twice")) << run.err.toStdString();
    // A refusal must also print nothing on standard output.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(FolderContents(dir.path()), before);
}

// In the RawPlane cases a file option names a path inside the --raw folder, which the test expects
// to count as one of that folder's files. "new/../new" reaches the same place through a folder
// that does not exist yet.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameFileTwice,
    testing::Values(SameFile{"SymbolicLink", {"--fits", "@/kept.fits", "--fits-display", "@/link.fits"}},
                    SameFile{"HardLink", {"--fits", "@/kept.fits", "--png", "@/hard.fits"}},
                    SameFile{"RawPlaneInExistingFolder", {"--raw", "@/out", "--fits", "@/out/RawFrame.raw"}},
                    SameFile{"RawPlaneInFolderToBeMade", {"--raw", "@/new", "--png", "@/new/../new/DarkMap.raw"}},
                    SameFile{"RawPlaneThroughALink",
                             {"--raw", "@/out", "--fits", "@/out/SkyFrame.raw", "--png", "@/link.fits",
                              "--fits-display", "@/kept.fits"}},
                    SameFile{"StandardOutputTwice", {"--fits", "-", "--png", "-"}}),
    [](const testing::TestParamInfo<SameFile>& info) { return info.param.name; });

// --- a value that is an option ---------------------------------------------

struct OptionValue {
    const char* name;
    QStringList arguments;
    const char* said;
};

void PrintTo(const OptionValue& c, std::ostream* os)
{
    *os << c.name;
}

class OptionAsValue : public OutputTargets, public testing::WithParamInterface<OptionValue> {};

TEST_P(OptionAsValue, IsRefusedWithStatusTwo)
{
    // Converted to bytes for RunToolBytes and run inside the folder, so any file the tool wrongly
    // created would change the snapshot.
    std::vector<QByteArray> arguments;
    for (const QString& argument : GetParam().arguments)
        arguments.push_back(argument.toUtf8());
    const auto before = FolderContents(dir.path());
    const ToolRun run = RunToolBytes(arguments, InFolder(dir.path()));
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().said)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(FolderContents(dir.path()), before);
}

// Each case puts an option where a value is expected. said is how the message names it: quoted for
// a bare option, unquoted for "--png=x.png". The last two are refused over standard output
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionAsValue,
    testing::Values(OptionValue{"RawThenDigest", {"--raw", "--digest", "start=300,-10,4"}, "'--digest'"},
                    OptionValue{"FitsThenPng", {"--fits", "--png", "x.png", "start=300,-10,4"}, "'--png'"},
                    OptionValue{"SingleDashSpelling", {"-png", "-fits", "start=300,-10,4"}, "'-fits'"},
                    OptionValue{"OptionWithItsValue", {"--fits", "--png=x.png", "start=300,-10,4"}, "--png=x.png"},
                    OptionValue{"EndOfOptions", {"--fits-display", "--", "start=300,-10,4"}, "'--'"},
                    OptionValue{"Help", {"--png", "--help", "start=300,-10,4"}, "'--help'"},
                    OptionValue{"RawIsStandardOutput", {"--raw", "-", "start=300,-10,4"}, "standard output"},
                    OptionValue{"DigestAndExportToStandardOutput",
                                {"--digest", "--png", "-", "start=300,-10,4"},
                                "standard output"}),
    [](const testing::TestParamInfo<OptionValue>& info) { return info.param.name; });

TEST_F(OutputTargets, NameThatLooksLikeAnOptionIsGivenWithEquals)
{
    // With "=" the value is attached, so "--png" is taken as a file name and written into the
    // folder.
    const ToolRun run = RunToolBytes({"--fits=--png", "start=300,-10,4"}, InFolder(dir.path()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(ReadFile(Path("--png")), ReferenceFits());
}

// --- standard output that cannot be written ----------------------------------

TEST_F(OutputTargets, ReportIntoAFullDeviceFailsAndTakesBackTheFiles)
{
    // Writes to /dev/full fail with ENOSPC, so whatever the tool sends to standard output cannot
    // be written.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const auto before = FolderContents(dir.path());
    RawLaunch launch;
    launch.standardOutput = full;
    // The loop variable only labels the pass. Only "--digest" is added to the arguments, so the
    // second pass runs with no report option at all.
    for (const char* report : {"--digest", "--fits-display"}) {
        SCOPED_TRACE(report);
        // --raw names "new/out", whose folder does not exist yet. An unchanged snapshot shows that
        // the failed run did not leave "new" behind.
        std::vector<QByteArray> arguments{"--fits", Native("kept.fits"), "--raw", Native("new/out")};
        if (QByteArray(report) == "--digest")
            arguments.push_back(report);
        arguments.push_back("start=0,-50,0");
        const ToolRun run = RunToolBytes(arguments, launch);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("standard output")) << run.err.toStdString();
        // Checked after each pass against the same snapshot, so neither pass may leave anything
        // behind.
        EXPECT_EQ(FolderContents(dir.path()), before);
    }
    ::close(full);
}

TEST_F(OutputTargets, StandardOutputRedirectedIntoAnOutputIsRefused)
{
    RawLaunch launch;
    // Opened without O_TRUNC, so kept.fits still holds Earlier when the tool starts. The same file
    // is both standard output and the --fits target.
    launch.standardOutput = ::open(Native("kept.fits").constData(), O_WRONLY);
    ASSERT_GE(launch.standardOutput, 0);
    const ToolRun run = RunToolBytes({"--fits", Native("kept.fits"), "start=300,-10,4"}, launch);
    ::close(launch.standardOutput);
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("standard output")) << run.err.toStdString();
    // The refused run must not have written through either of the two routes into kept.fits.
    EXPECT_EQ(ReadFile(Path("kept.fits")), Earlier);
}

TEST_F(OutputTargets, ClosedStandardOutputFailsBeforeAnythingIsWritten)
{
    const auto before = FolderContents(dir.path());
    RawLaunch launch;
    launch.standardOutput = -1;
    const ToolRun run = RunToolBytes({"--fits", Native("new.fits"), "start=300,-10,4"}, launch);
    // The test expects status 1 and, by the unchanged snapshot, new.fits never created.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("standard output is closed")) << run.err.toStdString();
    EXPECT_EQ(FolderContents(dir.path()), before);
}

TEST_F(OutputTargets, ReaderOfStandardOutputThatLeavesIsAFailureNotASignal)
{
    // The read end is closed at once, so any write into the pipe meets a reader that has left.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    RawLaunch launch;
    launch.standardOutput = ends[1];
    const ToolRun run = RunToolBytes({"--png", "-", "start=300,-10,4"}, launch);
    ::close(ends[1]);
    // Status 1 and EPIPE's text: the tool must report the failed write and exit, not die of
    // SIGPIPE.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLocal8Bit(std::strerror(EPIPE)))) << run.err.toStdString();
}

// --- a sticky folder with another user's file --------------------------------

// As in /tmp: anyone may create files, only a file's owner may replace it.
// Run as "nobody" against a file of root's, so only root can set it up.
TEST_F(OutputTargets, OtherUsersFileInAStickyFolderIsRefusedAndNothingIsWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the program as another user";
    // The same number serves as both group and user id in the child.
    const uid_t nobody = 65534;
    // 0711 lets the child pass through the test folder without listing it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0711), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    // 01777: anyone may create files in shared, but the sticky bit keeps others from replacing or
    // removing a file they do not own.
    ASSERT_EQ(::chmod(Native("shared"), 01777), 0);
    WriteFile(Path("shared/theirs.fits"), Earlier);
    // Mode 0666 makes root's file writable by all, so only the sticky rule, not the file's mode,
    // stands in the way of replacing it.
    ASSERT_EQ(::chmod(Native("shared/theirs.fits"), 0666), 0);
    const auto before = FolderContents(dir.path());
    RawLaunch launch;
    launch.inChild = [] {
        // The group is changed first, because after setuid to an unprivileged user the process may
        // no longer change its group. 126 marks a failed switch.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(126);
    };
    const ToolRun run = RunToolBytes(
        {"--fits", Native("shared/new.fits"), "--fits-display", Native("shared/theirs.fits"), "start=300,-10,4"},
        launch);
    // 126 or 127 means the tool never ran as nobody, so there is nothing to judge.
    if (run.status == 126 || run.status == 127)
        GTEST_SKIP() << "the program cannot be run as nobody from here";
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("theirs.fits")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("another user")) << run.err.toStdString();
    // new.fits must not have been created either, although the folder allowed it: the refusal
    // comes before anything is written.
    EXPECT_EQ(FolderContents(dir.path()), before);
}

}  // namespace
