// SPDX-License-Identifier: GPL-3.0-or-later
// The main window when memory runs out inside its own handlers: one
// allocation at a time fails during a Start or Dark processing press and
// the painting it causes, and the program must show the error box or carry on, never stop;
// afterwards a press paints the frame the engine holds, exactly.
//
// Runs with the failing allocator preloaded (LD_PRELOAD), driving it
// through the functions it exports. Failures inside Qt's own start-up are
// not swept: the window is built before the first allocation is failed.

#include "ErrorBoxWatcher.h"
#include "MainPanelFixture.h"
#include "Simulation.h"
#include "StarloomApplication.h"

#include <QPushButton>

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

}  // namespace
