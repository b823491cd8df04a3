// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on the screen they are given: at their designed places where
// those fit, moved inside the screen where they do not, and the statistics
// window beside the main window, off its picture and menu bar wherever the
// screen leaves room. CTest runs the window cases on a 1280 x 1024 screen,
// on a 1024 x 768 projector and on 1280 x 1024 scaled by two.

#include "MainPanelFixture.h"

#include "ScreenPlacement.h"
#include "Statistics1.h"

#include <QMenuBar>
#include <QScreen>

namespace {

struct InsideCase {
    QRect frame;
    QPoint expected;
};

TEST(PositionInside, KeepsWhatFitsAndMovesWhatDoesNot)
{
    const QRect area(0, 0, 1024, 768);
    const InsideCase cases[] = {
        {{256, 102, 608, 559}, {256, 102}},  // the main window, as designed
        {{603, 211, 337, 268}, {603, 211}},  // About
        {{900, 102, 608, 559}, {416, 102}},  // off the right edge
        {{256, 400, 608, 559}, {256, 209}},  // off the bottom
        {{-50, -20, 300, 200}, {0, 0}},      // off the top left
        {{512, 204, 1216, 1128}, {0, 0}},    // larger than the screen: its top-left in sight
        {{512, 204, 600, 1128}, {424, 0}},   // only taller
    };
    for (const InsideCase& c : cases)
        EXPECT_EQ(PositionInside(c.frame, area), c.expected) << c.frame.x() << "," << c.frame.y();
    // An area that does not start at 0 (a panel on the left, a second screen).
    EXPECT_EQ(PositionInside(QRect(0, 0, 100, 100), QRect(1280, 40, 800, 600)), QPoint(1280, 40));
}

struct BesideCase {
    const char* name;
    QRect area;
    QPoint expected;
};

TEST(PositionBeside, RightLeftBelowAboveThenWhatCoversLeast)
{
    const QRect owner(256, 102, 608, 559);
    const QRect kept(256, 102, 600, 420);  // menu bar and picture
    const QSize size(400, 600);
    const BesideCase cases[] = {
        {"room on the right", {0, 0, 1920, 1080}, {864, 102}},
        {"room only on the left", {-500, 0, 1400, 1080}, {-144, 102}},
        {"room only below", {200, 0, 700, 1400}, {256, 661}},
    };
    for (const BesideCase& c : cases)
        EXPECT_EQ(PositionBeside(size, owner, kept, c.area), c.expected) << c.name;
    // A projector: no room anywhere. It stays on the screen and covers as
    // little as it can, none of the menu bar.
    const QRect projector(0, 0, 1024, 768);
    const QRect placed(PositionBeside(size, owner, kept, projector), size);
    EXPECT_TRUE(projector.contains(placed));
    EXPECT_FALSE(placed.intersects(QRect(256, 102, 600, 20)));
    EXPECT_LE((placed & kept).width(), 144);
}

class OnScreen : public MainPanelFixture {
protected:
    QRect Area() const { return panel->screen()->availableGeometry(); }
    QRect Global(QWidget* widget) const { return QRect(widget->mapToGlobal(QPoint()), widget->size()); }
};

TEST_F(OnScreen, MainWindowAtItsDesignedPlaceOrInsideTheScreen)
{
    const QRect frame = panel->frameGeometry();
    const QRect designed(QPoint(256, 102), frame.size());
    if (Area().contains(designed)) {
        EXPECT_EQ(frame.topLeft(), QPoint(256, 102));
    } else if (frame.width() <= Area().width() && frame.height() <= Area().height()) {
        EXPECT_TRUE(Area().contains(frame));
    } else {
        // Larger than the screen: the title bar, the menus and the picture's
        // corner in sight.
        EXPECT_TRUE(Area().contains(frame.topLeft()));
    }
    for (QWidget* window : {static_cast<QWidget*>(about.get()), static_cast<QWidget*>(manualWindow.get())}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(Area().contains(window->frameGeometry())) << window->objectName().toStdString();
    }
}

TEST_F(OnScreen, StatisticsWindowLeavesThePictureAndMenusInSight)
{
    Child<QAction>("Stats1")->trigger();
    TStatistics* statistics = panel->StatisticsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics));
    const QRect placed = statistics->frameGeometry();
    const QRect menus = Global(panel->menuBar());
    const QRect picture = Global(Image());
    EXPECT_TRUE(Area().contains(placed) || placed.topLeft() == Area().topLeft());
    EXPECT_FALSE(placed.intersects(menus));
    // Where the screen has room beside the main window, none of the
    // picture is covered.
    const QRect main = panel->frameGeometry();
    const bool room = Area().right() - main.right() >= placed.width() || main.left() - Area().left() >= placed.width();
    if (room) {
        EXPECT_FALSE(placed.intersects(picture));
    }
}

}  // namespace
