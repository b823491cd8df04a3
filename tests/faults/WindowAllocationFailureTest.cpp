// SPDX-License-Identifier: GPL-3.0-or-later
// The main window when memory runs out inside its own handlers: one
// allocation at a time fails during a Start or Dark processing press and
// the painting it causes, and the program must show the error box or carry on, never stop;
// afterwards a press paints the frame the engine holds, exactly. During a
// save, every failure ends in the save's own message with nothing written;
// while the statistics window takes a new frame, it ends showing either the
// new frame whole or the earlier one whole, saying so.
//
// Runs with the failing allocator preloaded (LD_PRELOAD), driving it
// through the functions it exports. Failures inside Qt's own start-up are
// not swept: the window is built before the first allocation is failed.

#include "ErrorBoxWatcher.h"
#include "FrameStatistics.h"
#include "MainPanelFixture.h"
#include "Presses.h"
#include "Simulation.h"
#include "StarloomApplication.h"
#include "Statistics1.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <new>

namespace {

struct Allocator {
    void (*failIn)(unsigned long n) = nullptr;
    void (*failSize)(unsigned long size) = nullptr;
    unsigned long (*count)() = nullptr;

    Allocator()
    {
        failIn = reinterpret_cast<void (*)(unsigned long)>(dlsym(RTLD_DEFAULT, "StarloomFailAllocationIn"));
        failSize = reinterpret_cast<void (*)(unsigned long)>(dlsym(RTLD_DEFAULT, "StarloomFailSize"));
        count = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "StarloomAllocationCount"));
    }
    bool Loaded() const { return failIn && failSize && count; }
};

class WindowAllocationFailure : public MainPanelFixture {
protected:
    void SetUp() override
    {
        if (!allocator.Loaded())
            GTEST_SKIP() << "the failing allocator is not preloaded";
        MainPanelFixture::SetUp();
    }

    // Plays `action` once for every allocation it makes, with that one
    // failing. The action is posted first and delivered by the event loop,
    // through the application object, as a press is: the failures land in
    // the program's handlers and in the painting they cause, not in the
    // test's own making of events. Every error box must be the program's.
    void Sweep(const std::function<void()>& action)
    {
        QMetaObject::invokeMethod(panel.get(), action, Qt::QueuedConnection);
        const unsigned long before = allocator.count();
        QApplication::processEvents();
        const unsigned long made = allocator.count() - before;
        ASSERT_GT(made, 0u);
        ErrorBoxWatcher watcher;
        for (unsigned long n = 1; n <= made + 5; ++n) {
            QMetaObject::invokeMethod(panel.get(), action, Qt::QueuedConnection);
            allocator.failIn(n);
            try {
                QApplication::processEvents();
            } catch (const std::bad_alloc&) {
                // Failed in the event loop itself, outside any handler:
                // Qt's part, not the program's; the next round goes on.
                ++outsideHandlers;
            }
            allocator.failIn(0);
        }
        QApplication::processEvents();
        for (const QString& title : watcher.titles)
            EXPECT_EQ(title, "Starloom");
        for (const QMessageBox::Icon icon : watcher.icons)
            EXPECT_EQ(icon, QMessageBox::Critical);
        RecordProperty("FailuresOutsideHandlers", int(outsideHandlers));
    }

    // The picture holds DisplayFrame's grey levels: the program goes on
    // working once memory is back.
    void ExpectPictureShowsTheFrame()
    {
        QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
        QApplication::processEvents();
        const QImage picture = Picture();
        for (int x = 0; x < FrameWidth; x += 7)
            for (int y = 0; y < FrameHeight; y += 5) {
                const int level = DisplayFrame[x][y];
                ASSERT_EQ(picture.pixel(x, y), qRgb(level, level, level)) << x << ", " << y;
            }
    }

    Allocator allocator;
    unsigned long outsideHandlers = 0;
};

TEST_F(WindowAllocationFailure, StartAndDarkProcessingPresses)
{
    auto* start = Child<QPushButton>("Button1");
    auto* dark = Child<QPushButton>("Button2");
    Sweep([start] { start->click(); });
    Sweep([start, dark] {
        start->click();
        dark->click();
    });
    ExpectPictureShowsTheFrame();
}

// Not swept: the slider and pointer handlers. Their own allocations are a
// number's text; the rest happens inside QLineEdit::setText, whose
// accessibility update leaves Qt's accessibility cache broken when one of
// its allocations fails, so that a later update crashes inside Qt. That is
// Qt's part, beyond what the program's handlers can catch.

// QImage reports no memory with a null picture, not an exception; painting
// into it would write through null rows.
TEST_F(WindowAllocationFailure, PictureWithoutMemoryIsAnErrorNotACrash)
{
    FrameImage image;
    image.resize(FrameWidth, FrameHeight);
    allocator.failSize(std::size_t(FrameWidth) * FrameHeight * 4);
    EXPECT_THROW(image.Picture(), std::bad_alloc);
    allocator.failSize(0);
    EXPECT_EQ(image.Picture().size(), QSize(FrameWidth, FrameHeight));
}

// The same at start-up, when the window paints its picture black: the
// exception reaches the error box and the program ends with status 1.
TEST_F(WindowAllocationFailure, PictureWithoutMemoryAtStartUpIsShownAndEndsWithStatusOne)
{
    ErrorBoxWatcher watcher;
    allocator.failSize(std::size_t(FrameWidth) * FrameHeight * 4);
    const int status = static_cast<StarloomApplication*>(qApp)->RunGuarded([] {
        TMainPanel window;
        return 0;
    });
    allocator.failSize(0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(watcher.titles, QStringList{"Starloom"});
    EXPECT_EQ(watcher.texts, QStringList{"std::bad_alloc"});
}

// Every allocation of each save, one at a time (the light in FITS and in
// PNG, the dark, the bias): either the
// complete file and no message, or the save's own message naming the file
// and the reason, and nothing at all in the folder. (Cfitsio's own failures
// that it does not report are caught by the writer; the PNG is encoded by
// the program's own code over zlib, not by Qt's image writer, whose plugin
// loader stays locked after a failed allocation.)
TEST_F(WindowAllocationFailure, SaveShowsItsOwnMessageAndWritesNothing)
{
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("Button2"), Qt::LeftButton);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Every save of the File menu goes the one way; each is swept.
    struct Save {
        const char* name;
        void (TMainPanel::*handler)();
    };
    const Save saves[] = {
        {"frame.fits", &TMainPanel::Save1Click},
        {"frame.png", &TMainPanel::Save1Click},
        {"dark.fits", &TMainPanel::SaveDark1Click},
        {"bias.fits", &TMainPanel::SaveBias1Click},
    };
    for (const auto& [name, handler] : saves) {
        SCOPED_TRACE(name);
        const QString target = folder.filePath(name);
        // Whether the save got as far as asking: before that, there is no
        // file for its message to name.
        bool asked = false;
        panel->AskSavePath = [target, &asked](const QString&) {
            asked = true;
            return target;
        };
        auto save = [this, handler] { (panel.get()->*handler)(); };
        const auto saved = [&target] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const auto entries = [&folder] {
            return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const unsigned long before = allocator.count();
        save();
        const unsigned long made = allocator.count() - before;
        const QByteArray reference = saved();
        ASSERT_FALSE(reference.isEmpty());
        ASSERT_TRUE(QFile::remove(target));
        int messages = 0;
        for (unsigned long n = 1; n <= made + 5; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(made));
            ErrorBoxWatcher boxes;
            asked = false;
            QMetaObject::invokeMethod(panel.get(), save, Qt::QueuedConnection);
            allocator.failIn(n);
            try {
                QApplication::processEvents();
            } catch (const std::bad_alloc&) {
                ++outsideHandlers;
            }
            allocator.failIn(0);
            QApplication::processEvents();
            if (boxes.texts.isEmpty()) {
                EXPECT_EQ(entries(), QStringList{name});
                EXPECT_TRUE(saved() == reference);
            } else {
                ++messages;
                ASSERT_EQ(boxes.texts.size(), 1);
                EXPECT_TRUE(boxes.texts[0].startsWith("画像を保存できませんでした")) << boxes.texts[0].toStdString();
                EXPECT_EQ(boxes.texts[0].contains(target), asked) << boxes.texts[0].toStdString();
                EXPECT_TRUE(boxes.texts[0].contains("メモリが足りません")) << boxes.texts[0].toStdString();
                EXPECT_EQ(entries(), QStringList());
            }
            QFile::remove(target);
        }
        EXPECT_GT(messages, 0) << "no allocation failed inside the save";
    }
    EXPECT_EQ(outsideHandlers, 0u);
}

// All that the statistics window shows, to compare one moment with another.
struct StatisticsShown {
    QStringList table;
    QString caption;
    QString title;
    QList<QList<QPointF>> series;
    QList<double> ranges;
    bool visible = false;

    bool operator==(const StatisticsShown&) const = default;
};

StatisticsShown ShownIn(TStatistics* window)
{
    StatisticsShown shown;
    const auto* table = window->findChild<QTableWidget*>("Table1");
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            shown.table << (table->item(row, column) ? table->item(row, column)->text() : QString());
    shown.caption = window->findChild<QLabel*>("Label1")->text();
    const QChart* chart = window->findChild<QChartView*>("Chart1")->chart();
    shown.title = chart->title();
    for (QAbstractSeries* series : chart->series())
        shown.series << static_cast<QLineSeries*>(series)->points();
    for (QAbstractAxis* axis : chart->axes())
        if (auto* values = qobject_cast<QValueAxis*>(axis))
            shown.ranges << values->min() << values->max();
    shown.visible = table->isVisibleTo(window);
    return shown;
}

// A new frame in the engine, of which the window is then told while the
// measuring of it runs out of memory (every allocation of the size of the
// whole frame's counts, of the region's, of the histogram's bins): the
// window keeps the earlier frame whole and says so, and the next change
// (a region dragged) brings the new frame whole. Failures inside Qt's own
// widget code are not swept: Qt is built without exceptions, and its
// lists crash on a failed allocation instead of reporting it.
TEST_F(WindowAllocationFailure, StatisticsShowOneFrameWhole)
{
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    panel->Stats1Click();
    TStatistics* window = panel->StatisticsWindow();
    ASSERT_NE(window, nullptr);
    const FrameRegion region{100, 120, 60, 40};
    window->ShowRegion(region);
    const QString earlierNote = "前の画像の統計です";
    int exposure = 300;
    for (const std::size_t size : {std::size_t(FrameWidth) * FrameHeight * 4, std::size_t(60 * 40 * 4)}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const StatisticsShown earlier = ShownIn(window);
        exposure = exposure == 300 ? 600 : 300;
        PressStart({exposure, -10, 4});
        allocator.failSize(size);
        window->ShowFrame(StretchPoints{MinLevel, WhiteCount(MinLevel, ExposureTime)});
        allocator.failSize(0);
        StatisticsShown now = ShownIn(window);
        ASSERT_TRUE(now.caption.startsWith(earlier.caption)) << now.caption.toStdString();
        EXPECT_TRUE(now.caption.contains(earlierNote)) << now.caption.toStdString();
        now.caption = earlier.caption;
        EXPECT_EQ(now, earlier);
        // The next change shows the new frame, all of it.
        window->ShowRegion(region);
        const StatisticsShown next = ShownIn(window);
        window->ShowFrame(StretchPoints{MinLevel, WhiteCount(MinLevel, ExposureTime)});
        EXPECT_EQ(next, ShownIn(window));
        EXPECT_NE(next, earlier);
        EXPECT_FALSE(next.caption.contains(earlierNote));
    }
}

}  // namespace
