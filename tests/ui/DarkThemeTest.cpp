// SPDX-License-Identifier: GPL-3.0-or-later
// Every control visible in a dark theme: GNOME's Adwaita-Dark, and Qt's
// Fusion given a dark palette. The sliders keep arrows and a trough, the
// group frames show, the histogram follows the palette, and texts keep a
// contrast of 4.5:1, also in a window that is not the active one.

#include "MainPanelFixture.h"

#include "Statistics1.h"
#include "ThemeContrast.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableWidget>

#include <string>

namespace {

QPalette DarkPalette()
{
    // setColor without a group sets every group; the Inactive texts are overridden afterwards.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Light, QColor(70, 70, 74));
    dark.setColor(QPalette::Midlight, QColor(60, 60, 64));
    dark.setColor(QPalette::Mid, QColor(40, 40, 42));
    dark.setColor(QPalette::Dark, QColor(35, 35, 37));
    dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // Dimmed texts in windows that are not active, as many themes do.
    dark.setColor(QPalette::Inactive, QPalette::WindowText, QColor(110, 110, 110));
    dark.setColor(QPalette::Inactive, QPalette::Text, QColor(110, 110, 110));
    dark.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(110, 110, 110));
    return dark;
}

// The name of a Qt style, and whether DarkPalette is applied as well; Adwaita-Dark comes with dark
// colours of its own.
struct Theme {
    const char* style;
    bool darkPalette;
};

const Theme Themes[] = {{"Adwaita-Dark", false}, {"Fusion", true}};

class DarkTheme : public MainPanelFixture, public ::testing::WithParamInterface<Theme> {
protected:
    void SetUp() override
    {
        // Fails the test when the style plugin is missing, instead of silently falling back to
        // another style.
        ASSERT_TRUE(QStyleFactory::keys().contains(GetParam().style, Qt::CaseInsensitive))
            << GetParam().style << " is not installed (scripts/install-deps.sh installs it)";
        // Set before the fixture's SetUp, so the panel is built under this style and palette.
        QApplication::setStyle(GetParam().style);
        if (GetParam().darkPalette)
            QApplication::setPalette(DarkPalette());
        MainPanelFixture::SetUp();
    }

    static QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The strongest contrast between any pixel of `area` and `ground`.
    static double MostContrast(const QImage& image, const QRect& area, const QColor& ground)
    {
        // Starts at 1, the lowest possible ratio, so an empty area yields 1.
        double most = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, Contrast(image.pixelColor(x, y), ground));
        return most;
    }

    static QColor Window(QWidget* widget) { return widget->palette().color(QPalette::Window); }

    // The colour most pixels of `area` have: the ground a text is drawn on.
    static QColor Ground(const QImage& image, const QRect& area)
    {
        // The most frequent colour in the area. The search starts from black (0); when black is
        // absent its count reads as 0, so any colour seen replaces it.
        QHash<QRgb, int> seen;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++seen[image.pixel(x, y)];
        QRgb most = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() > seen.value(most))
                most = it.key();
        return QColor(most);
    }
};

TEST_P(DarkTheme, SlidersKeepArrowsAndATrough)
{
    for (const char* name : {"ScrollBar2", "ScrollBar3", "ScrollBar4"}) {
        SCOPED_TRACE(name);
        auto* slider = Child<QScrollBar>(name);
        // Built by hand because QScrollBar's initStyleOption is protected. The fields mirror the
        // slider, so the style places its parts the way it draws them.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        // SC_All is set so that subControlRect has every part laid out.
        option.subControls = QStyle::SC_All;
        const QImage shown = Grab(slider);
        for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            const QRect place = slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, slider);
            ASSERT_FALSE(place.isEmpty()) << "no arrow button";
            // The arrow stands out from its button.
            const QColor button = shown.pixelColor(place.left() + 2, place.top() + 2);
            EXPECT_GE(MostContrast(shown, place.adjusted(2, 2, -2, -2), button), 3.0);
        }
        // The trough, beside the thumb, stands out from the window around.
        const QRect groove =
            slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, slider);
        ASSERT_FALSE(groove.isEmpty()) << "no trough";
        // The trough is compared with the panel's Window colour, needing a ratio of only 1.3.
        EXPECT_GE(MostContrast(shown, groove, Window(panel.get())), 1.3);
    }
}

TEST_P(DarkTheme, GroupFramesShow)
{
    // The manual window is shown and exposed first, so its group boxes are laid out before they
    // are grabbed.
    manual->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manual));
    for (QWidget* window : {static_cast<QWidget*>(panel.get()), static_cast<QWidget*>(manual)}) {
        for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
            SCOPED_TRACE(group->objectName().toStdString());
            const QImage shown = Grab(group);
            // The left side of the frame, below the caption.
            const QRect side(0, group->height() / 2, 4, group->height() / 4);
            EXPECT_GE(MostContrast(shown, side, Window(group)), 2.0);
        }
    }
}

TEST_P(DarkTheme, HistogramFollowsThePalette)
{
    Child<QAction>("Stats1")->trigger();
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    TStatistics* statistics = panel->StatisticsWindow();
    QChart* chart = statistics->findChild<QChartView*>("Chart1")->chart();
    const QPalette palette = statistics->palette();
    // The background must take Window and the plot area Base, so the light colours of QChart's
    // default theme do not show.
    EXPECT_EQ(chart->backgroundBrush().color(), palette.color(QPalette::Window));
    EXPECT_EQ(chart->plotAreaBackgroundBrush().color(), palette.color(QPalette::Base));
    EXPECT_GE(Contrast(chart->titleBrush().color(), palette.color(QPalette::Window)), 4.5);
    for (QAbstractAxis* axis : chart->axes())
        EXPECT_GE(Contrast(axis->labelsBrush().color(), palette.color(QPalette::Base)), 4.5);
    // And on the screen: no white plot on a dark window.
    const QImage shown = Grab(statistics->findChild<QChartView*>("Chart1"));
    // Two pixels down at the middle of the view is chart background; a ratio under 1.1 means it is
    // close to the window's colour.
    EXPECT_LT(Contrast(shown.pixelColor(shown.width() / 2, 2), palette.color(QPalette::Window)), 1.1);
}

TEST_P(DarkTheme, TextsReadableInActiveAndInactiveWindows)
{
    Child<QAction>("Stats1")->trigger();
    TStatistics* statistics = panel->StatisticsWindow();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (QWidget* window :
         {static_cast<QWidget*>(panel.get()), static_cast<QWidget*>(manual), static_cast<QWidget*>(statistics)}) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Only labels, buttons, line edits and headers are checked. Each one is held to all
            // three pairs in both groups, whichever pair it actually draws with.
            if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget)
                && !qobject_cast<QLineEdit*>(widget) && !qobject_cast<QHeaderView*>(widget))
                continue;
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                for (const auto& [text, ground] : pairs)
                    EXPECT_GE(Contrast(widget->palette().color(group, text), widget->palette().color(group, ground)),
                              4.5)
                        << window->objectName().toStdString() << "." << widget->objectName().toStdString()
                        << (group == QPalette::Active ? " active" : " inactive");
        }
    }
}

// What the style draws, not only what the palette says: a style may draw
// the headers' labels fainter than the palette's text (Adwaita-Dark draws
// them halfway to their ground), and 統計 is read beside the main window,
// which keeps the focus while the pointer reads pixels.
TEST_P(DarkTheme, TableHeadersReadAsDrawnWhileTheMainWindowIsActive)
{
    Child<QAction>("Stats1")->trigger();
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    TStatistics* statistics = panel->StatisticsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics));
    // With the main window active, the statistics window is inactive, so its headers are drawn in
    // the Inactive group.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    auto* table = statistics->findChild<QTableWidget*>("Table1");
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        const QImage shown = Grab(header);
        for (int section = 0; section < header->count(); ++section) {
            SCOPED_TRACE(header->model()->headerData(section, header->orientation()).toString().toStdString());
            // The section's position in viewport coordinates is also its position in the grabbed
            // header image.
            const int at = header->sectionViewportPosition(section);
            const int size = header->sectionSize(section);
            const QRect place = header->orientation() == Qt::Horizontal ? QRect(at, 0, size, header->height())
                                                                        : QRect(0, at, header->width(), size);
            const QRect inside = place.adjusted(2, 2, -2, -2);
            // The most frequent colour of the inset section is taken as the header's ground, and
            // its strongest pixel as the label's text.
            EXPECT_GE(MostContrast(shown, inside, Ground(shown, inside)), 4.5);
        }
    }
}

// Fixed names, because gtest allows only letters, digits and underscores in parameter names, and
// "Adwaita-Dark" has a hyphen.
INSTANTIATE_TEST_SUITE_P(Themes, DarkTheme, ::testing::ValuesIn(Themes), [](const auto& info) {
    return std::string(info.param.darkPalette ? "FusionDarkPalette" : "AdwaitaDark");
});

}  // namespace
