// SPDX-License-Identifier: GPL-3.0-or-later
// View > Statistics: one modeless window in the program's fonts, its
// numbers equal to `starloom-sim --stats` for the same presses and region,
// the histogram's marks at the stretch's black and white counts, and the
// region dragged out on the picture: drawn over it, never into it, with the
// pixel readout going on, and cleared by a click or Escape.

#include "Simulation.h"
#include "Statistics1.h"
#include "WindowAndTool.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontInfo>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>
#include <vector>

namespace {

const char* const Fields[] = {"pixels", "mean", "stddev", "min", "max", "median"};

class StatisticsWindow : public WindowAndTool {
protected:
    TStatistics* Open()
    {
        Child<QAction>("Stats1")->trigger();
        return panel->StatisticsWindow();
    }

    // The window's column as the tool's lines: "pixels=...\n...".
    QString Column(int column)
    {
        auto* table = panel->StatisticsWindow()->findChild<QTableWidget*>("Table1");
        QString lines;
        for (int row = 0; row < 6; ++row) {
            QString value = table->item(row, column)->text();
            lines += QStringLiteral("%1=%2\n").arg(QLatin1String(Fields[row]), value == "—" ? "nan" : value);
        }
        return lines;
    }

    QString Tool(const QStringList& options)
    {
        const ToolRun run = RunTool(QStringList{"--stats"} + options + played);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return run.out;
    }

    QString Caption() { return panel->StatisticsWindow()->findChild<QLabel*>("Label1")->text(); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), Image()->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(Image(), &event);
    }

    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    void Click(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(StatisticsWindow, OneModelessWindowInTheProgramsFonts)
{
    TStatistics* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(panel->findChildren<TStatistics*>().size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "統計");
    EXPECT_EQ(window->font().family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(window->font().pixelSize(), 12);
    EXPECT_EQ(QFontInfo(window->font()).family(), "IPAPGothic");
    // Closing hides it; the next View > Statistics brings the same one back.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Open(), window);
    EXPECT_TRUE(window->isVisible());
    // The main window goes on working while it is open.
    Play(Start(300, -10, 4));
    EXPECT_EQ(DarkPending, 1);
}

TEST_F(StatisticsWindow, SaysThereIsNoFrameBeforeTheFirstStart)
{
    Open();
    EXPECT_TRUE(Caption().contains("まだ画像がありません")) << Caption().toStdString();
    EXPECT_FALSE(panel->StatisticsWindow()->findChild<QTableWidget*>("Table1")->isVisible());
    // An ignored Dark press makes no frame either.
    Play(Dark(300, -10, 4));
    EXPECT_TRUE(Caption().contains("まだ画像がありません"));
    Play(Start(300, -10, 4));
    EXPECT_FALSE(Caption().contains("まだ画像がありません"));
    EXPECT_TRUE(panel->StatisticsWindow()->findChild<QTableWidget*>("Table1")->isVisible());
}

TEST_F(StatisticsWindow, FollowsEveryPressAndAgreesWithTheTool)
{
    // Opened after the first Start: it shows the frame already there.
    Play(Start(300, -10, 4));
    Open();
    EXPECT_EQ(Column(0), Tool({}));
    // No region yet: a dash in every row.
    EXPECT_EQ(Column(1), "pixels=nan\nmean=nan\nstddev=nan\nmin=nan\nmax=nan\nmedian=nan\n");
    Play(Dark(300, -10, 4));
    EXPECT_EQ(Column(0), Tool({}));
    Play(Start(0, 20, 0));
    EXPECT_EQ(Column(0), Tool({}));
    Play(Dark(1000, -50, 8));
    EXPECT_EQ(Column(0), Tool({}));
}

TEST_F(StatisticsWindow, MarksTheStretchsBlackAndWhiteCounts)
{
    Open();
    Play(Start(300, -10, 4));
    // A slider moved after the press does not move the marks: they are
    // those of the stretch that made the picture.
    Child<QScrollBar>("ScrollBar2")->setValue(0);
    const QChart* chart = panel->StatisticsWindow()->findChild<QChartView*>("Chart1")->chart();
    QList<qreal> marks;
    for (QAbstractSeries* series : chart->series()) {
        auto* line = static_cast<QLineSeries*>(series);
        if (line->count() == 2)
            marks << line->at(0).x();
    }
    EXPECT_EQ(marks, (QList<qreal>{qreal(MinLevel), qreal(MinLevel + 1116)}));
    EXPECT_TRUE(Caption().contains(QString::number(MinLevel))) << Caption().toStdString();
    EXPECT_TRUE(Caption().contains(QString::number(MinLevel + 1116))) << Caption().toStdString();
}

TEST_F(StatisticsWindow, DraggedRegionAgreesWithTheTool)
{
    Play(Start(300, -10, 4));
    Open();
    Drag({100, 150}, {149, 189});
    EXPECT_EQ(Column(1), Tool({"--region", "100,150,50,40"}));
    EXPECT_TRUE(Caption().contains("50 × 高さ 40")) << Caption().toStdString();
    // Backwards, and beyond the picture's edge, where it stops.
    Drag({599, 399}, {560, 380});
    EXPECT_EQ(Column(1), Tool({"--region", "560,380,40,20"}));
    Drag({590, 10}, {700, -30});
    EXPECT_EQ(Column(1), Tool({"--region", "590,0,10,11"}));
    // A new frame is measured in the same region.
    Play(Dark(300, -10, 4));
    EXPECT_EQ(Column(1), Tool({"--region", "590,0,10,11"}));
}

TEST_F(StatisticsWindow, ClickOrEscapeClearsTheRegion)
{
    Play(Start(300, -10, 4));
    Open();
    const QString none = Column(1);
    Drag({10, 10}, {40, 30});
    ASSERT_NE(Column(1), none);
    Click({200, 200});
    EXPECT_EQ(Column(1), none);
    EXPECT_FALSE(Image()->Selection().has_value());

    Drag({10, 10}, {40, 30});
    ASSERT_NE(Column(1), none);
    // A hand that shakes by a pixel still clicks.
    Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {301, 300}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {301, 300}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Column(1), none);

    // Escape, wherever the main window's focus is.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    for (const char* focus : {"Button1", "ScrollBar2", "Edit6"}) {
        SCOPED_TRACE(focus);
        Drag({10, 10}, {40, 30});
        ASSERT_NE(Column(1), none);
        Child<QWidget>(focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(Column(1), none);
    }

    // And in the statistics window itself, where the numbers are read.
    TStatistics* statistics = Open();
    Drag({10, 10}, {40, 30});
    ASSERT_NE(Column(1), none);
    QTest::keyClick(statistics, Qt::Key_Escape);
    EXPECT_EQ(Column(1), none);
    EXPECT_FALSE(Image()->Selection().has_value());
}

TEST_F(StatisticsWindow, OutlineIsDrawnOverThePictureNeverIntoIt)
{
    Play(Start(300, -10, 4));
    const QImage before = Picture();
    std::vector<std::int32_t> display;
    for (int x = 0; x < FrameWidth; ++x)
        display.insert(display.end(), DisplayFrame[x], DisplayFrame[x] + FrameHeight);

    // The pixel readout goes on while dragging.
    Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {150, 120}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Text("Edit1"), "150");
    EXPECT_EQ(Text("Edit5"), "120");
    EXPECT_EQ(Text("Edit6"), QString::number(RawFrame[150][120]));
    Mouse(QEvent::MouseMove, {160, 130}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Text("Edit6"), QString::number(RawFrame[160][130]));
    Mouse(QEvent::MouseButtonRelease, {160, 130}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Image()->Selection(), QRect(100, 100, 61, 31));

    // On the screen: the line runs just outside the region, its pixels keep
    // their grey.
    const QImage shown = Image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(99, 110), qRgb(255, 220, 0));
    EXPECT_EQ(shown.pixel(161, 110), qRgb(255, 220, 0));
    EXPECT_EQ(shown.pixel(130, 99), qRgb(255, 220, 0));
    EXPECT_EQ(shown.pixel(130, 131), qRgb(255, 220, 0));
    EXPECT_EQ(shown.pixel(100, 110), before.pixel(100, 110));
    EXPECT_EQ(shown.pixel(130, 130), before.pixel(130, 130));
    // Not in the picture or the engine.
    EXPECT_EQ(Picture(), before);
    for (int x = 0; x < FrameWidth; ++x)
        ASSERT_EQ(std::memcmp(DisplayFrame[x], &display[std::size_t(x) * FrameHeight], FrameHeight * 4), 0);

    Click({5, 5});
    EXPECT_EQ(Image()->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
}

}  // namespace
