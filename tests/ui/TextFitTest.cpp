// SPDX-License-Identifier: GPL-3.0-or-later
// Every text whole and readable in the faces and styles that stand in for
// the designed ones, in Qt's default style and in a dark Adwaita theme: the
// value boxes show their numbers without scrolling and off their borders,
// the menus use the menu bar's face, a focused slider is marked, the
// manual's group frames stay clear of its rows and its title line shares one
// baseline, and the About window's texts stand out from its grey.

#include "MainPanelFixture.h"

#include "ValueBoxes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Columns [first, last] where `shown` differs from `blank`, over all rows.
struct Ink {
    int first = -1;
    int last = -1;
    int Width() const { return first < 0 ? 0 : last - first + 1; }
};

bool Differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24;
}

Ink InkBetween(const QImage& blank, const QImage& shown)
{
    Ink ink;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (Differs(blank.pixel(x, y), shown.pixel(x, y))) {
                if (ink.first < 0)
                    ink.first = x;
                ink.last = x;
                break;
            }
    return ink;
}

// The ink of `text` drawn freely, with nothing to cut it off.
Ink FreeInk(const QFont& font, const QString& text)
{
    QImage blank(200, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage shown = blank;
    QPainter painter(&shown);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 30, text);
    painter.end();
    return InkBetween(blank, shown);
}

QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Qt's default style and a dark theme of another family, both shipped by
// Debian (qt6-base, adwaita-qt6).
const char* const Styles[] = {"Fusion", "Adwaita-Dark"};

class TextFit : public MainPanelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        const QString style = QString::fromLatin1(GetParam());
        ASSERT_TRUE(QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            << GetParam() << " is not installed (scripts/install-deps.sh installs it)";
        QApplication::setStyle(style);
        MainPanelFixture::SetUp();
    }
};

struct Value {
    const char* box;
    const char* text;
};

// The designed boxes with the widest values they meet: slider ends, pointer
// positions while a held button drags outside the frame, large counts.
const Value Values[] = {
    {"Edit3", "-10"},   {"Edit3", "-50"},    {"Edit3", "-45"},     {"Edit3", "20"},   {"Edit2", "1000"},
    {"Edit2", "0"},     {"Edit4", "8"},      {"Edit1", "-200"},    {"Edit5", "-200"}, {"Edit1", "599"},
    {"Edit5", "-1000"}, {"Edit6", "-12345"}, {"Edit6", "4000000"},
};

TEST_P(TextFit, ValueBoxesShowTheirNumbersWholeAndOffTheirBorders)
{
    for (const Value& value : Values) {
        SCOPED_TRACE(std::string(value.box) + " \"" + value.text + "\"");
        auto* box = Child<QLineEdit>(value.box);
        const QString text = QString::fromLatin1(value.text);
        box->setText(QString());
        const QImage blank = Grab(box);
        box->setText(text);
        const Ink ink = InkBetween(blank, Grab(box));
        ASSERT_GT(ink.Width(), 0);
        EXPECT_GE(ink.first, ValueBoxFrameRing);
        EXPECT_LT(ink.last, box->width() - ValueBoxFrameRing);
        // Whole: as wide as the text in the box's face with nothing cut off.
        EXPECT_NEAR(ink.Width(), FreeInk(box->font(), text).Width(), 1);
    }
}

TEST_P(TextFit, ValueBoxesKeepTheirDesignedFont)
{
    Child<QLineEdit>("Edit1")->setText(QStringLiteral("-1000"));
    for (const char* name : {"Edit1", "Edit3"}) {
        const QFont font = Child<QLineEdit>(name)->font();
        EXPECT_EQ(font.family(), "ＭＳ ゴシック") << name;
        EXPECT_EQ(QFontInfo(font).family(), "IPAGothic") << name;
    }
    EXPECT_EQ(Child<QLineEdit>("Edit1")->font().pixelSize(), 12);
    EXPECT_EQ(Child<QLineEdit>("Edit3")->font().pixelSize(), 13);
}

TEST_P(TextFit, DropDownMenusUseTheMenuBarsFace)
{
    const QFont bar = panel->menuBar()->font();
    for (const char* name : {"File1", "Version1"}) {
        auto* menu = Child<QMenu>(name);
        EXPECT_EQ(menu->font().family(), bar.family()) << name;
        EXPECT_EQ(menu->font().pixelSize(), bar.pixelSize()) << name;
        EXPECT_FALSE(QFontInfo(menu->font()).fixedPitch()) << name;
    }
}

TEST_P(TextFit, FocusedSliderIsOutlinedInTheHighlightColour)
{
    for (const char* name : {"ScrollBar2", "ScrollBar3", "ScrollBar4"}) {
        SCOPED_TRACE(name);
        auto* slider = Child<QScrollBar>(name);
        Child<QWidget>("Button1")->setFocus(Qt::TabFocusReason);
        const QImage unfocused = Grab(slider);
        slider->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(slider->hasFocus());
        const QImage focused = Grab(slider);
        const QRgb highlight = slider->palette().color(QPalette::Highlight).rgb();
        // The whole top row and the left column, where the outline runs.
        int marked = 0;
        for (int x = 0; x < focused.width(); ++x)
            marked += focused.pixel(x, 0) == highlight;
        for (int y = 0; y < focused.height(); ++y)
            marked += focused.pixel(0, y) == highlight;
        EXPECT_EQ(marked, focused.width() + focused.height());
        EXPECT_NE(focused, unfocused);
    }
}

// Each group of the manual with its labels hidden: where a label stands,
// nothing of the group may show but its background.
TEST_P(TextFit, ManualGroupFramesStayClearOfTheirRows)
{
    manual->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manual));
    for (QGroupBox* group : manual->findChildren<QGroupBox*>()) {
        SCOPED_TRACE(group->objectName().toStdString());
        const QList<QLabel*> labels = group->findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        for (QLabel* label : labels)
            label->hide();
        const QImage empty = Grab(group);
        const QRgb background = empty.pixel(group->width() / 2, group->height() / 2);
        for (QLabel* label : labels) {
            const QRect place = label->geometry();
            int crossed = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    crossed += Differs(empty.pixel(x, y), background);
            EXPECT_EQ(crossed, 0) << label->objectName().toStdString() << " at " << place.y();
            label->show();
        }
    }
}

// The lowest row of a label's ink, in the window's coordinates: for these
// texts, which have no descenders, their baseline.
int InkBottom(QLabel* label)
{
    const QImage shown = Grab(label);
    const QRgb background = shown.pixel(shown.width() - 1, 0);
    for (int y = shown.height() - 1; y >= 0; --y)
        for (int x = 0; x < shown.width(); ++x)
            if (Differs(shown.pixel(x, y), background))
                return label->y() + y;
    return -1;
}

TEST_P(TextFit, ManualTitleAndVersionShareABaseline)
{
    manual->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manual));
    const int title = InkBottom(manual->findChild<QLabel*>("Label1"));
    const int version = InkBottom(manual->findChild<QLabel*>("Label16"));
    ASSERT_GE(title, 0);
    EXPECT_NEAR(version, title, 1);
}

// WCAG's contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_P(TextFit, AboutTextsStandOutFromItsGrey)
{
    for (QLabel* label : about->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QPalette palette = label->palette();
        EXPECT_GE(Contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)), 4.5)
            << label->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TextFit, ::testing::ValuesIn(Styles));

}  // namespace
