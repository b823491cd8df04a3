// SPDX-License-Identifier: GPL-3.0-or-later
// The windows from the keyboard: Return and the keypad's Enter press the
// focused button, Escape closes the secondary windows (the statistics
// window only once no region is left to clear), and a region can be typed
// in instead of dragged out.

#include "MainPanelFixture.h"

#include "Simulation.h"
#include "Statistics1.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>

namespace {

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool presses;
};

const KeyCase Keys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier, true},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
    {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
    {"Alt+Return", Qt::Key_Return, Qt::AltModifier, false},
};

class Keyboard : public MainPanelFixture {
protected:
    void Focus(QWidget* widget)
    {
        widget->activateWindow();
        // The offscreen platform leaves a window with an owner inactive
        // until told.
        QApplication::setActiveWindow(widget->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(widget->hasFocus());
    }

    TStatistics* OpenStatistics()
    {
        Child<QAction>("Stats1")->trigger();
        return panel->StatisticsWindow();
    }

    QSpinBox* Field(TStatistics* window, int index) { return window->findChildren<QSpinBox*>().at(index); }
};

TEST_F(Keyboard, ReturnAndEnterPressTheFocusedButton)
{
    auto* start = Child<QPushButton>("Button1");
    int presses = 0;
    for (const KeyCase& key : Keys) {
        SCOPED_TRACE(key.name);
        Focus(start);
        QTest::keyClick(start, key.key, key.modifiers);
        presses += key.presses;
        EXPECT_EQ(int(panel->Presses().history.size()), presses);
    }
    EXPECT_EQ(DarkPending, 1);
    // Dark processing too, once Start has left it something to do.
    Focus(Child<QPushButton>("Button2"));
    QTest::keyClick(Child<QPushButton>("Button2"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(DarkPending, 0);
}

TEST_F(Keyboard, ReturnOnOkAndEscapeCloseTheInformationWindows)
{
    for (QWidget* window : {static_cast<QWidget*>(about.get()), static_cast<QWidget*>(manualWindow.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        auto* button = window->findChild<QPushButton*>("Button1");
        window->show();
        Focus(button);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());

        window->show();
        Focus(button);
        QTest::keyClick(button, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        // Still there, to be shown again.
        window->show();
        EXPECT_TRUE(window->isVisible());
        window->hide();
    }
}

TEST_F(Keyboard, EscapeInTheStatisticsWindowClearsTheRegionThenCloses)
{
    TStatistics* statistics = OpenStatistics();
    Focus(statistics);
    Image()->SetSelection(QRect(10, 10, 30, 20));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(Image()->Selection().has_value());
    EXPECT_TRUE(statistics->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(statistics->isVisible());

    // Its own close button, for desktops without a title bar.
    OpenStatistics();
    auto* close = statistics->findChild<QPushButton*>("Button1");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(statistics->isVisible());
    // Return on it closes too.
    OpenStatistics();
    Focus(close);
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(statistics->isVisible());
}

TEST_F(Keyboard, RegionTypedInTheStatisticsWindow)
{
    TStatistics* statistics = OpenStatistics();
    const auto type = [&](int field, int value) {
        QSpinBox* box = Field(statistics, field);
        Focus(box);
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
    };
    type(0, 100);
    type(1, 150);
    EXPECT_FALSE(Image()->Selection().has_value()) << "no width or height yet";
    type(2, 50);
    type(3, 40);
    EXPECT_EQ(Image()->Selection(), QRect(100, 150, 50, 40));
    // Beyond the picture's edge it stops at the edge, as a drag does.
    type(2, 600);
    EXPECT_EQ(Image()->Selection(), QRect(100, 150, 500, 40));
    // A width of 0 is no region.
    type(2, 0);
    EXPECT_FALSE(Image()->Selection().has_value());

    // A region dragged out shows in the fields.
    Image()->SetSelection(QRect(7, 8, 9, 10));
    EXPECT_EQ(Field(statistics, 0)->value(), 7);
    EXPECT_EQ(Field(statistics, 1)->value(), 8);
    EXPECT_EQ(Field(statistics, 3)->value(), 10);
}

}  // namespace
