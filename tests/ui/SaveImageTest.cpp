// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save image: greyed until the first Start, the name it proposes and
// where, files byte for byte those of starloom-sim for the same presses
// (ignored Dark presses included), and failures shown without leaving
// anything behind. The file dialog is answered through the window's seam.

#include "ErrorBoxWatcher.h"
#include "SaveFileDialog.h"
#include "WindowAndTool.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>
#include <vector>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveImage : public WindowAndTool {
protected:
    void SetUp() override
    {
        WindowAndTool::SetUp();
        ASSERT_TRUE(temp.isValid());
        panel->AskSavePath = [this](const QString& proposed) {
            proposals << proposed;
            return answer;
        };
    }

    QString Path(const QString& name) const { return QDir(temp.path()).filePath(name); }
    QAction* Save() { return Child<QAction>("Save1"); }

    void SaveAs(const QString& path)
    {
        answer = path;
        Save()->trigger();
    }

    QTemporaryDir temp;
    QStringList proposals;
    QString answer;
};

TEST_F(SaveImage, GreyedUntilTheFirstStart)
{
    EXPECT_FALSE(Save()->isEnabled());
    // Dark processing with nothing to subtract makes no frame.
    Play(Dark(300, -10, 4));
    EXPECT_FALSE(Save()->isEnabled());
    Play(Start(300, -10, 4));
    EXPECT_TRUE(Save()->isEnabled());
    Play(Dark(300, -10, 4));
    EXPECT_TRUE(Save()->isEnabled());
}

// A home folder of the test's own, with or without its Pictures folder.
void UseHome(const QString& home, bool withPictures)
{
    ASSERT_TRUE(QDir().mkpath(withPictures ? home + "/Pictures" : home));
    qputenv("HOME", home.toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), home + "/Pictures");
}

TEST_F(SaveImage, ProposesTheConditionsInPicturesThenTheLastFolder)
{
    UseHome(Path("home"), true);
    Play(Start(300, -10, 4));
    SaveAs(Path("first.png"));
    ASSERT_EQ(proposals.size(), 1);
    EXPECT_EQ(proposals[0], Path("home/Pictures/starloom-300s-minus10C-mag4.fits"));
    // The name follows the exposure, not a Dark press at other settings.
    Play(Start(600, 0, 6));
    Play(Dark(10, -50, 2));
    SaveAs(Path("second.fits"));
    ASSERT_EQ(proposals.size(), 2);
    EXPECT_EQ(proposals[1], Path("starloom-600s-0C-mag6.fits"));
    // A cancelled dialog changes nothing about where the next one opens.
    SaveAs(QString());
    SaveAs(QString());
    ASSERT_EQ(proposals.size(), 4);
    EXPECT_EQ(proposals[3], Path("starloom-600s-0C-mag6.fits"));
}

TEST_F(SaveImage, ProposesTheHomeFolderWithoutPictures)
{
    UseHome(Path("home"), false);
    Play(Start(0, 20, 8));
    SaveAs(QString());
    ASSERT_EQ(proposals.size(), 1);
    EXPECT_EQ(proposals[0], Path("home/starloom-0s-20C-mag8.fits"));
}

TEST_F(SaveImage, CancelWritesNothing)
{
    Play(Start(300, -10, 4));
    ErrorBoxWatcher boxes;
    SaveAs(QString());
    QTest::qWait(50);
    EXPECT_EQ(proposals.size(), 1);
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Presses since launch, in order; each row runs in a process of its own.
class SavedFiles : public SaveImage, public ::testing::WithParamInterface<std::vector<Press>> {};

TEST_P(SavedFiles, EqualTheToolsByteForByte)
{
    for (const Press& press : GetParam())
        Play(press);
    ErrorBoxWatcher boxes;
    SaveAs(Path("frame.fits"));
    // An existing file is replaced on success.
    QFile old(Path("frame.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    SaveAs(Path("frame.png"));
    // Any case of ending will do.
    SaveAs(Path("upper.FITS"));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();

    const ToolRun run = RunTool(QStringList{"--fits", Path("tool.fits"), "--png", Path("tool.png")} + played);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray fits = Contents(Path("tool.fits"));
    const QByteArray png = Contents(Path("tool.png"));
    ASSERT_FALSE(fits.isEmpty());
    ASSERT_FALSE(png.isEmpty());
    EXPECT_TRUE(Contents(Path("frame.fits")) == fits);
    EXPECT_TRUE(Contents(Path("upper.FITS")) == fits);
    EXPECT_TRUE(Contents(Path("frame.png")) == png);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SavedFiles,
    ::testing::Values(std::vector<Press>{Start(300, -10, 4)},
                      // Ignored Dark presses before and after, told in the history.
                      std::vector<Press>{Dark(300, -10, 4), Start(300, -10, 4), Dark(300, -10, 4), Dark(100, 0, 2)},
                      std::vector<Press>{Start(0, 20, 0), Start(1000, -50, 8), Dark(500, -20, 3)}));

// The dark and bias saved from the window are the tool's --fits-dark and
// --fits-bias files for the same presses, whether Dark processing or a
// closed-shutter frame drew them; greyed until one has.
TEST_F(SaveImage, DarkAndBiasEqualTheToolsByteForByte)
{
    QAction* saveDark = Child<QAction>("SaveDark1");
    QAction* saveBias = Child<QAction>("SaveBias1");
    Play(Start(300, -10, 4));
    EXPECT_FALSE(saveDark->isEnabled());
    EXPECT_FALSE(saveBias->isEnabled());
    const QStringList steps[] = {{"closed"}, {"dark"}};
    for (const QStringList& step : steps) {
        if (step[0] == "closed") {
            PlayClosedShutter(60, -20);
            EXPECT_EQ(Child<QScrollBar>("ScrollBar2")->value(), 60);
        } else {
            Play(Dark(300, -10, 4));
        }
        SCOPED_TRACE(played.join(' ').toStdString());
        ASSERT_TRUE(saveDark->isEnabled());
        answer = Path("window-dark.fits");
        saveDark->trigger();
        answer = Path("window-bias.fits");
        saveBias->trigger();
        const ToolRun run =
            RunTool(QStringList{"--fits-dark", Path("tool-dark.fits"), "--fits-bias", Path("tool-bias.fits")} + played);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(Contents(Path("window-dark.fits")), Contents(Path("tool-dark.fits")));
        EXPECT_EQ(Contents(Path("window-bias.fits")), Contents(Path("tool-bias.fits")));
        EXPECT_FALSE(Contents(Path("window-dark.fits")).isEmpty());
    }
    // Named after the dark's own conditions, the bias after its 0 s.
    QStringList names;
    for (const QString& proposed : proposals)
        names << QFileInfo(proposed).fileName();
    EXPECT_EQ(names, (QStringList{"starloom-dark-60s-minus20C.fits", "starloom-bias-0s-minus20C.fits",
                                  "starloom-dark-300s-minus10C.fits", "starloom-bias-0s-minus10C.fits"}));
}

TEST_F(SaveImage, FailuresAreShownAndLeaveNothingBehind)
{
    Play(Start(300, -10, 4));
    ASSERT_TRUE(QDir().mkpath(Path("folder.fits")));
    struct Failure {
        QString path;
        const char* reason;  // a word the message must hold
    };
    // Thousands of missing folders: once a crash, now a message.
    QString deep = temp.path();
    for (int i = 0; i < 2100; ++i)
        deep += QStringLiteral("/d");
    const Failure failures[] = {
        {Path("missing/frame.fits"), "frame.fits"},
        {Path("folder.fits"), "folder.fits"},
        {Path("frame.jpg"), ".png"},
        {deep + "/frame.fits", "too long"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.path.toStdString());
        ErrorBoxWatcher boxes;
        SaveAs(failure.path);
        QTest::qWait(50);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles[0], "Starloom");
        EXPECT_EQ(boxes.icons[0], QMessageBox::Critical);
        EXPECT_TRUE(boxes.texts[0].contains(QDir::toNativeSeparators(failure.path))) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(failure.reason)) << boxes.texts[0].toStdString();
    }
    // Nothing partial: no staged file, the folder still a folder.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"folder.fits"});
    EXPECT_TRUE(QFileInfo(Path("folder.fits")).isDir());
}

// The three saves of the File menu, each run through the same cases: the
// window's one way of saving holds for every frame.
struct SaveKind {
    const char* action;    // the File menu item
    const char* proposed;  // the name it proposes after Start and Dark at 300 s, -10 C, mag 4
    const char* title;     // its dialog's title
    const char* other;     // an ending it saves in besides .fits
};

const SaveKind SaveKinds[] = {
    {"Save1", "starloom-300s-minus10C-mag4.fits", "画像を保存", "png"},
    {"SaveDark1", "starloom-dark-300s-minus10C.fits", "ダークフレームを保存", "fit"},
    {"SaveBias1", "starloom-bias-0s-minus10C.fits", "バイアスフレームを保存", "fts"},
};

std::string KindName(const ::testing::TestParamInfo<SaveKind>& info)
{
    return info.param.action;
}

class EverySave : public SaveImage, public ::testing::WithParamInterface<SaveKind> {
protected:
    void SetUp() override
    {
        SaveImage::SetUp();
        Play(Start(300, -10, 4));
        Play(Dark(300, -10, 4));
    }

    QAction* Item() { return Child<QAction>(GetParam().action); }
    QString Other(const char* base) const { return Path(QStringLiteral("%1.%2").arg(base, GetParam().other)); }

    void SaveTo(const QString& path)
    {
        answer = path;
        Item()->trigger();
    }
};

// A FIFO or a device is written into as it is read: the window would stop
// until something reads it, or for ever. Refused with one message, whether
// or not a reader is there and whatever the name ends in, and left as it was.
TEST_P(EverySave, FifosAndDevicesAreRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.fits")), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Other("read")), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", Other("device")));
    // A reader that reads nothing: a write would fill the pipe and wait.
    const int reader = ::open(QFile::encodeName(Other("read")).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    for (const QString& path : {Path("pipe.fits"), Other("read"), Other("device"), QStringLiteral("/dev/full")}) {
        SCOPED_TRACE(path.toStdString());
        ErrorBoxWatcher boxes;
        SaveTo(path);
        QTest::qWait(50);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts[0], "画像を保存できませんでした: " + path
                                      + "\n\nFIFO や装置には保存できません (読む側を待って画面が止まるため)。"
                                        "普通のファイルを選んでください。");
    }
    char byte;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
    ::close(reader);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(Path("pipe.fits")), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(Other("device")).isSymLink());
    // A refused save is no save: the next dialog opens where the first did.
    SaveTo(QString());
    EXPECT_EQ(QFileInfo(proposals.constFirst()).fileName(), GetParam().proposed);
    EXPECT_EQ(proposals.constLast(), proposals.constFirst());
}

// A folder that cannot be written into, a missing one, a name without a
// known ending: the save's message names the file and the reason, and
// nothing is left behind.
TEST_P(EverySave, UnwritableTargetsAreShownAndLeaveNothingBehind)
{
    ASSERT_TRUE(QDir().mkpath(Path("locked")));
    ASSERT_TRUE(QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner));
    struct Failure {
        QString path;
        const char* reason;  // a word the message must hold; nullptr: the system's own words
    };
    std::vector<Failure> failures = {
        {Path("missing/frame.fits"), "frame.fits"},
        // Read-only for root too.
        {QStringLiteral("/proc/starloom-frame.fits"), nullptr},
        {Path("frame.jpg"), ".fits"},
    };
    // Root writes into any folder whatever its mode bits.
    if (::geteuid() != 0)
        failures.push_back({Path("locked/frame.fits"), "frame.fits"});
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.path.toStdString());
        ErrorBoxWatcher boxes;
        SaveTo(failure.path);
        QTest::qWait(50);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles[0], "Starloom");
        EXPECT_EQ(boxes.icons[0], QMessageBox::Critical);
        EXPECT_TRUE(boxes.texts[0].startsWith("画像を保存できませんでした: " + failure.path))
            << boxes.texts[0].toStdString();
        if (failure.reason)
            EXPECT_TRUE(boxes.texts[0].section("\n\n", 1).contains(failure.reason)) << boxes.texts[0].toStdString();
        else
            EXPECT_FALSE(boxes.texts[0].section("\n\n", 1).isEmpty()) << boxes.texts[0].toStdString();
    }
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"locked"});
    EXPECT_TRUE(QDir(Path("locked")).isEmpty());
}

// The next dialog opens where the last save succeeded: not in the folder of
// a save that failed, and never in /proc, /sys or /dev, where a dialog can
// hang reading a file (/proc/kmsg).
TEST_P(EverySave, RemembersOnlyTheFolderOfASuccessfulSaveOutsideTheSystemFolders)
{
    SaveTo(Path("first.fits"));
    ASSERT_TRUE(QFile::exists(Path("first.fits")));
    ErrorBoxWatcher boxes;
    SaveTo(Path("missing/second.fits"));
    SaveTo("/proc/third.fits");
    ASSERT_TRUE(QDir().mkpath(Path("other")));
    SaveTo(Path("other/fourth.jpg"));
    const bool shm = QFileInfo("/dev/shm").isWritable();
    const QString inShm =
        QStringLiteral("/dev/shm/starloom-%1.%2").arg(QCoreApplication::applicationPid()).arg(GetParam().other);
    if (shm)
        SaveTo(inShm);
    SaveTo(QString());
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts.size(), 3) << boxes.texts.join('\n').toStdString();
    ASSERT_EQ(proposals.size(), shm ? 6 : 5);
    EXPECT_EQ(proposals[1], Path(GetParam().proposed));
    for (qsizetype i = 1; i < proposals.size(); ++i)
        EXPECT_EQ(QFileInfo(proposals[i]).absolutePath(), temp.path()) << proposals[i].toStdString();
    if (shm) {
        EXPECT_TRUE(QFile::exists(inShm)) << "the save into /dev/shm itself should work";
        QFile::remove(inShm);
    }
}

// Out of memory anywhere in a save: the save's own message, naming the
// file and the reason, and nothing written.
TEST_P(EverySave, OutOfMemoryIsTheSavesOwnFailure)
{
    panel->AskSavePath = [](const QString&) -> QString { throw std::bad_alloc(); };
    ErrorBoxWatcher boxes;
    Item()->trigger();
    QTest::qWait(50);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("画像を保存できませんでした")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(GetParam().proposed)) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("メモリが足りません")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(FileMenu, EverySave, ::testing::ValuesIn(SaveKinds), KindName);

// Qt's own file dialog writes its history of folders into a settings file
// of Qt's (~/.config/QtProject.conf) when it closes. The program keeps no
// settings: after a save through the real dialog, the home folder holds
// the saved file and nothing else.
class SaveDialog : public WindowAndTool {};

TEST_F(SaveDialog, LeavesNothingInTheHomeFolderButTheSavedFile)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString home = temp.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home + "/Pictures"));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home + "/.local/state"));
    Play(Start(300, -10, 4));
    // Answers the dialog as a user would: the proposed name, Save.
    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answered] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
            answered = true;
        }
    });
    answer.start(20);
    ErrorBoxWatcher boxes;
    Child<QAction>("Save1")->trigger();
    answer.stop();
    QTest::qWait(50);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
    QStringList left;
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(home).relativeFilePath(it.next());
    left.sort();
    EXPECT_EQ(left, (QStringList{"Pictures", "Pictures/starloom-300s-minus10C-mag4.fits"}));
}

// The real dialogs of the three saves, driven as a user would: `answer`
// runs once the dialog is up, and must close it.
class SaveDialogs : public WindowAndTool, public ::testing::WithParamInterface<SaveKind> {
protected:
    void SetUp() override
    {
        WindowAndTool::SetUp();
        ASSERT_TRUE(temp.isValid());
        const QString home = temp.filePath("home");
        ASSERT_TRUE(QDir().mkpath(home + "/Pictures"));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        Play(Start(300, -10, 4));
        Play(Dark(300, -10, 4));
    }

    void Drive(const std::function<void(QFileDialog*)>& answer)
    {
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || answered)
                return;
            answered = true;
            answer(dialog);
        });
        poll.start(20);
        Child<QAction>(GetParam().action)->trigger();
        poll.stop();
        EXPECT_TRUE(answered) << "no dialog opened";
    }

    QTemporaryDir temp;
};

TEST_P(SaveDialogs, AreTitledForTheirFrameAndReadNoFileForItsIcon)
{
    QString title;
    bool kindIcons = false;
    Drive([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        kindIcons = dynamic_cast<KindIconProvider*>(dialog->iconProvider()) != nullptr;
        dialog->reject();
    });
    EXPECT_EQ(title, GetParam().title);
    EXPECT_TRUE(kindIcons);
}

// A file whose name says nothing: Qt's own provider reads it to tell its
// kind, the dialog's tells it from the name alone.
TEST(KindIcons, TellAFilesKindWithoutReadingIt)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QFile file(temp.filePath("picture.data"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    file.close();
    const QFileInfo info(file.fileName());
    const QString sniffed = QMimeDatabase().mimeTypeForFile(info).comment();
    const QString named = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    ASSERT_NE(sniffed, named) << "the case needs a file whose content tells more than its name";
    EXPECT_EQ(KindIconProvider().type(info), named);
    EXPECT_EQ(KindIconProvider().type(QFileInfo(temp.path())), QFileIconProvider().type(QFileInfo(temp.path())));
}

// Qt adds the chosen kind's ending to a name typed without one, which made
// /dev/null.fits beside the device. A device or a FIFO typed as the name is
// the file meant: refused as it is, and nothing made.
TEST_P(SaveDialogs, DevicesAndFifosTypedAsTheNameAreRefusedAsTyped)
{
    const QString pipe = temp.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe), 0600), 0);
    for (const QString& typed : {QStringLiteral("/dev/null"), QStringLiteral("/dev/full"), pipe}) {
        SCOPED_TRACE(typed.toStdString());
        ErrorBoxWatcher boxes;
        Drive([&typed](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, typed);
            // As the Save button does; Return may go to the completer's list.
            static_cast<QDialog*>(dialog)->accept();
            // Still open: the test's failure, not a hang of the next case.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::qWait(50);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith("画像を保存できませんでした: " + typed + "\n\n"))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains("FIFO や装置には保存できません")) << boxes.texts[0].toStdString();
        for (const char* ending : {"fits", "fit", "fts", "png"}) {
            const QString added = typed + "." + ending;
            EXPECT_FALSE(QFileInfo::exists(added)) << added.toStdString();
            QFile::remove(added);
        }
    }
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The dialog lists whatever folder is typed. Qt's own icons read a file to
// tell its kind, and reading /proc/kmsg as root waits for the kernel's next
// message: the window hung for good. A watchdog ends the test if the event
// loop stops, since a hung loop cannot fail a test.
TEST_P(SaveDialogs, ListingProcKeepsTheWindowAnswering)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can read /proc/kmsg";
    std::atomic<bool> done = false;
    std::thread watchdog([&done] {
        for (int waited = 0; waited < 600 && !done; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            std::fputs("the window stopped answering while its Save dialog listed /proc\n", stderr);
            std::_Exit(1);
        }
    });
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    Drive([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "/proc/");
        sinceTick.start();
        tick.start(20);
        // Long enough for the folder to be listed and its icons made.
        QTest::qWait(3000);
        tick.stop();
        dialog->reject();
    });
    done = true;
    watchdog.join();
    EXPECT_LT(longestGap, 2000) << "the event loop stood still for " << longestGap << " ms";
}

INSTANTIATE_TEST_SUITE_P(FileMenu, SaveDialogs, ::testing::ValuesIn(SaveKinds), KindName);

}  // namespace
