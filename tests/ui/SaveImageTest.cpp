// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save image: greyed until the first Start, the name it proposes and
// where, files byte for byte those of starloom-sim for the same presses
// (ignored Dark presses included), and failures shown without leaving
// anything behind. The file dialog is answered through the window's seam.

#include "ErrorBoxWatcher.h"
#include "WindowAndTool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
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

// A FIFO or a device is written into as it is read: the window would stop
// until something reads it, or for ever. Refused with a message, whether
// or not a reader is there, and left as it was.
TEST_F(SaveImage, FifosAndDevicesAreRefusedWithoutWaiting)
{
    Play(Start(300, -10, 4));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.fits")), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("read.png")), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", Path("device.png")));
    // A reader that reads nothing: a write would fill the pipe and wait.
    const int reader = ::open(QFile::encodeName(Path("read.png")).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    for (const char* name : {"pipe.fits", "read.png", "device.png"}) {
        SCOPED_TRACE(name);
        ErrorBoxWatcher boxes;
        SaveAs(Path(name));
        QTest::qWait(50);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(Path(name))) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains("FIFO や装置には保存できません")) << boxes.texts[0].toStdString();
    }
    char byte;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
    ::close(reader);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(Path("pipe.fits")), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(Path("device.png")).isSymLink());
}

// The next dialog opens where the last save succeeded: not in the folder of
// a save that failed, and never in /proc, /sys or /dev, where a dialog can
// hang reading a file (/proc/kmsg).
TEST_F(SaveImage, RemembersOnlyTheFolderOfASuccessfulSaveOutsideTheSystemFolders)
{
    Play(Start(300, -10, 4));
    SaveAs(Path("first.fits"));
    ErrorBoxWatcher boxes;
    SaveAs(Path("missing/second.fits"));
    SaveAs("/proc/third.fits");
    const bool shm = QFileInfo("/dev/shm").isWritable();
    const QString inShm = QStringLiteral("/dev/shm/starloom-%1.png").arg(QCoreApplication::applicationPid());
    if (shm)
        SaveAs(inShm);
    SaveAs(QString());
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts.size(), 2) << boxes.texts.join('\n').toStdString();
    ASSERT_EQ(proposals.size(), shm ? 5 : 4);
    for (qsizetype i = 1; i < proposals.size(); ++i)
        EXPECT_EQ(QFileInfo(proposals[i]).absolutePath(), temp.path()) << proposals[i].toStdString();
    if (shm) {
        EXPECT_TRUE(QFile::exists(inShm)) << "the save into /dev/shm itself should work";
        QFile::remove(inShm);
    }
}

// Out of memory anywhere in a save: the save's own message, naming the
// file and the reason, and nothing written.
TEST_F(SaveImage, OutOfMemoryIsTheSavesOwnFailure)
{
    Play(Start(300, -10, 4));
    panel->AskSavePath = [](const QString&) -> QString { throw std::bad_alloc(); };
    ErrorBoxWatcher boxes;
    Save()->trigger();
    QTest::qWait(50);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("画像を保存できませんでした")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("starloom-300s-minus10C-mag4.fits")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("メモリが足りません")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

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

}  // namespace
