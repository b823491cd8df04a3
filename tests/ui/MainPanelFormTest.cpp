// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's form as designed: every component's parent, place, size,
// text and font, the installed face each font ends up in, the sliders'
// settings, the tab order and the menu.

#include "FormChecks.h"
#include "MainPanelFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Family names exactly as the form sets them on its components. EveryComponentAsDesigned compares
// QFont::family() with these strings as they stand, so a change to any character of a name fails
// that check.
const char* const PGothic = "ＭＳ Ｐゴシック";
const char* const Gothic = "ＭＳ ゴシック";
const char* const Mincho = "ＭＳ 明朝";

// The faces installed in their place (fonts-ipafont-gothic, -mincho).
const char* const PGothicFace = "IPAPGothic";
// These are compared with QFontInfo::family(), which reports the face that was actually matched
// rather than the family that was asked for. The two Gothic names map to different faces, so a
// mix-up between them shows.
const char* const GothicFace = "IPAGothic";
const char* const MinchoFace = "IPAMincho";

// One row per designed component, checked in table order. A row whose family is nullptr gets only
// the parent, geometry and visibility checks.
struct Component {
    const char* name;
    const char* parent;  // "MainPanel": the window's client area
    // In the parent's coordinates, as QWidget::geometry() reports them. For "MainPanel" rows the
    // parent is the central widget, so y = 0 lies just below the menu bar.
    QRect geometry;
    const char* text;    // as shown right after start-up; nullptr: has none
    const char* family;  // the font the component ends up with, its own or
    int pixelSize;       // inherited from its parent; nullptr: no text to show
    const char* face;
};

// The starting texts of Edit2, Edit3 and Edit4 ("300", "-10", "4") match the positions in Sliders.
// The edits ask for 13 pixels while the labels ask for 12. ScrollBar4 belongs to the client area,
// yet its rectangle lies inside GroupBox1's.
const Component Components[] = {
    {"Image1", "MainPanel", {0, 0, 600, 400}, nullptr, nullptr, 0, nullptr},
    {"Button1", "MainPanel", {520, 416, 73, 89}, "スタート", PGothic, 16, PGothicFace},
    {"Button2", "MainPanel", {440, 416, 73, 89}, "ダーク処理", PGothic, 12, PGothicFace},
    {"GroupBox1", "MainPanel", {8, 408, 105, 105}, "空の明るさ", Gothic, 12, GothicFace},
    {"Label10", "GroupBox1", {56, 40, 24, 12}, "等級", Mincho, 12, MinchoFace},
    {"Edit4", "GroupBox1", {32, 32, 17, 21}, "4", Gothic, 13, GothicFace},
    {"ScrollBar4", "MainPanel", {16, 480, 90, 20}, nullptr, nullptr, 0, nullptr},
    {"GroupBox2", "MainPanel", {120, 408, 105, 105}, "CCD温度", Gothic, 12, GothicFace},
    {"Label2", "GroupBox2", {64, 40, 12, 12}, "℃", Gothic, 12, GothicFace},
    {"ScrollBar3", "GroupBox2", {8, 72, 90, 20}, nullptr, nullptr, 0, nullptr},
    {"Edit3", "GroupBox2", {32, 32, 25, 21}, "-10", Gothic, 13, GothicFace},
    {"GroupBox3", "MainPanel", {232, 408, 105, 105}, "露出", Gothic, 12, GothicFace},
    {"Label1", "GroupBox3", {64, 40, 12, 12}, "秒", Gothic, 12, GothicFace},
    {"ScrollBar2", "GroupBox3", {8, 72, 90, 20}, nullptr, nullptr, 0, nullptr},
    {"Edit2", "GroupBox3", {16, 32, 41, 21}, "300", Gothic, 13, GothicFace},
    {"GroupBox4", "MainPanel", {344, 408, 89, 105}, "ピクセル情報", Gothic, 12, GothicFace},
    {"Label4", "GroupBox4", {8, 30, 18, 12}, "X =", Gothic, 12, GothicFace},
    {"Label5", "GroupBox4", {8, 54, 18, 12}, "Y =", Gothic, 12, GothicFace},
    {"Label6", "GroupBox4", {8, 76, 18, 12}, "I =", Gothic, 12, GothicFace},
    {"Edit1", "GroupBox4", {32, 24, 25, 20}, "", Gothic, 12, GothicFace},
    {"Edit5", "GroupBox4", {32, 48, 25, 20}, "", Gothic, 12, GothicFace},
    {"Edit6", "GroupBox4", {32, 72, 49, 20}, "", Gothic, 12, GothicFace},
};

// The face that `font` is drawn in must have a glyph for every character of
// `text`; otherwise the Japanese captions come out as empty boxes.
void ExpectFaceShows(const QFont& font, const QString& text, const char* name)
{
    // QFontMetrics answers for the face the font resolves to, so inFontUcs4 tests the installed
    // face and not the requested name.
    const QFontMetrics metrics(font);
    // toUcs4 turns a surrogate pair into one code point, so a character outside the Basic
    // Multilingual Plane is looked up whole.
    for (char32_t character : text.toUcs4())
        EXPECT_TRUE(metrics.inFontUcs4(character))
            << name << ": no glyph for U+" << std::hex << static_cast<unsigned>(character);
}

// Each field is compared with the QScrollBar property of the same meaning: minimum, maximum,
// value, singleStep and pageStep.
struct Slider {
    const char* name;
    int minimum, maximum, position, smallStep, largeStep;
};

// ScrollBar4 steps by 1 both with the arrow keys and by the page, so each press moves it one
// magnitude within 0..8.
const Slider Sliders[] = {
    {"ScrollBar2", 0, 1000, 300, 1, 50},
    {"ScrollBar3", -50, 20, -10, 1, 5},
    {"ScrollBar4", 0, 8, 4, 1, 1},
};

using MainPanelForm = MainPanelFixture;

TEST_F(MainPanelForm, WindowAsDesigned)
{
    EXPECT_EQ(panel->objectName(), "MainPanel");
    EXPECT_EQ(panel->windowTitle(), "Starloom");
    // pos() of a top-level window gives its place on the screen.
    EXPECT_EQ(panel->pos(), QPoint(256, 102));
    EXPECT_EQ(panel->centralWidget()->size(), QSize(600, 513));
    // The central widget starts at the menu bar's height. With 513 pixels below it and a 532-pixel
    // window, the menu bar gets 19 pixels.
    EXPECT_EQ(panel->centralWidget()->pos(), QPoint(0, panel->menuBar()->height()));
    // The menu bar's height comes from its face's metrics: DejaVu Sans gives
    // the designed 532 pixels, another Latin face (Nimbus Sans, where the
    // package's fonts-dejavu-core is missing) one less.
    EXPECT_EQ(panel->size(), QSize(600, 532));
    // This is the requested family. The window title's glyphs are checked against whatever face it
    // resolves to.
    EXPECT_EQ(panel->font().family(), "MS Sans Serif");
    EXPECT_EQ(panel->font().pixelSize(), 12);
    ExpectFaceShows(panel->font(), panel->windowTitle(), "MainPanel");
}

TEST_F(MainPanelForm, EveryComponentAsDesigned)
{
    for (const Component& expected : Components) {
        SCOPED_TRACE(expected.name);
        auto* widget = Child<QWidget>(expected.name);
        // ASSERT leaves the whole test, so the rows after a missing component go unchecked.
        ASSERT_NE(widget, nullptr);
        const QString parent = QString::fromUtf8(expected.parent);
        // The client area is matched by pointer. Any other parent is matched by its object name.
        if (parent == "MainPanel")
            EXPECT_EQ(widget->parentWidget(), panel->centralWidget());
        else
            EXPECT_EQ(widget->parentWidget()->objectName(), parent);
        EXPECT_EQ(widget->geometry(), expected.geometry);
        // This holds only because the fixture has already shown the panel.
        EXPECT_TRUE(widget->isVisible());
        // Rows without text, the image and the scroll bars, skip the text and font checks.
        if (!expected.family)
            continue;
        EXPECT_EQ(shownText(widget), QString::fromUtf8(expected.text));
        EXPECT_EQ(widget->font().family(), QString::fromUtf8(expected.family));
        EXPECT_EQ(widget->font().pixelSize(), expected.pixelSize);
        EXPECT_EQ(QFontInfo(widget->font()).family(), QString::fromUtf8(expected.face));
        ExpectFaceShows(widget->font(), shownText(widget), expected.name);
    }
}

TEST_F(MainPanelForm, ValueBoxesAreReadOnlyAndTakeFocus)
{
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) {
        SCOPED_TRACE(name);
        auto* edit = Child<QLineEdit>(name);
        EXPECT_TRUE(edit->isReadOnly());
        // Only the TabFocus bit is tested, so both TabFocus and StrongFocus pass. Tab can reach a
        // box even though it is read-only.
        EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    }
}

TEST_F(MainPanelForm, SlidersAsDesigned)
{
    for (const Slider& expected : Sliders) {
        SCOPED_TRACE(expected.name);
        auto* slider = Child<QScrollBar>(expected.name);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->minimum(), expected.minimum);
        EXPECT_EQ(slider->maximum(), expected.maximum);
        EXPECT_EQ(slider->value(), expected.position);
        EXPECT_EQ(slider->singleStep(), expected.smallStep);
        EXPECT_EQ(slider->pageStep(), expected.largeStep);
        // With tracking on, value() changes while the thumb is being dragged, not only when it is
        // released.
        EXPECT_TRUE(slider->hasTracking());
    }
}

TEST_F(MainPanelForm, SkySliderLiesAboveItsGroupAndTakesThePointer)
{
    auto* slider = Child<QScrollBar>("ScrollBar4");
    // GroupBox1 spans x 8..112 and y 408..512. The slider spans x 16..105 and y 480..499, so it
    // lies wholly inside.
    EXPECT_TRUE(Child<QGroupBox>("GroupBox1")->geometry().contains(slider->geometry()));
    // childAt returns the topmost child. The slider's centre at (60, 489) reaches the slider only
    // if it is stacked above GroupBox1.
    EXPECT_EQ(panel->centralWidget()->childAt(slider->geometry().center()), slider);
}

TEST_F(MainPanelForm, TabKeyWalksTheDesignedOrder)
{
    // Eleven focusable widgets followed by Button1 again, which shows that the Tab chain closes on
    // itself.
    const QStringList expected = {"Button1",    "Button2", "Edit4", "ScrollBar4", "ScrollBar3", "Edit3",
                                  "ScrollBar2", "Edit2",   "Edit1", "Edit5",      "Edit6",      "Button1"};
    // focusWidget() is null until the window is active, and the loop below dereferences it.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    Child<QWidget>("Button1")->setFocus(Qt::OtherFocusReason);
    QStringList visited = {QApplication::focusWidget()->objectName()};
    // The loop takes a fixed number of steps, so a chain that cycles early still ends, and the
    // comparison reports the difference.
    while (visited.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MainPanelForm, MenuAsDesigned)
{
    QMenuBar* bar = panel->menuBar();
    EXPECT_EQ(bar->objectName(), "MainMenu1");
    auto* file = Child<QMenu>("File1");
    auto* camera = Child<QMenu>("Camera1");
    auto* view = Child<QMenu>("View1");
    auto* help = Child<QMenu>("Version1");
    // The designed File and Help menus, with Camera (the closed-shutter
    // frame) and View (statistics) between them, and Save image above Quit.
    EXPECT_EQ(bar->actions(),
              (QList<QAction*>{file->menuAction(), camera->menuAction(), view->menuAction(), help->menuAction()}));
    EXPECT_EQ(camera->title(), "カメラ(&C)");
    EXPECT_EQ(camera->actions(), QList<QAction*>{Child<QAction>("ClosedShutter1")});
    EXPECT_EQ(Child<QAction>("ClosedShutter1")->text(), "シャッターを閉じて撮影(&D)");
    EXPECT_EQ(file->title(), "ファイル(&F)");
    EXPECT_EQ(view->title(), "表示(&V)");
    EXPECT_EQ(help->title(), "ヘルプ(&H)");
    // ASSERT so that the indexing below stays within the list.
    ASSERT_EQ(file->actions().size(), 5);
    EXPECT_EQ(file->actions()[0], Child<QAction>("Save1"));
    EXPECT_EQ(file->actions()[1], Child<QAction>("SaveDark1"));
    EXPECT_EQ(file->actions()[2], Child<QAction>("SaveBias1"));
    EXPECT_TRUE(file->actions()[3]->isSeparator());
    EXPECT_EQ(file->actions()[4], Child<QAction>("Quit1"));
    EXPECT_EQ(Child<QAction>("SaveDark1")->text(), "ダークフレームを保存(&D)...");
    EXPECT_EQ(Child<QAction>("SaveBias1")->text(), "バイアスフレームを保存(&B)...");
    EXPECT_EQ(view->actions(), QList<QAction*>{Child<QAction>("Stats1")});
    EXPECT_EQ(Child<QAction>("Save1")->text(), "画像を保存(&S)...");
    EXPECT_EQ(Child<QAction>("Stats1")->text(), "統計(&S)...");
    EXPECT_EQ(help->actions(), (QList<QAction*>{Child<QAction>("Help1"), Child<QAction>("Version2")}));
    EXPECT_EQ(Child<QAction>("Quit1")->text(), "終了(&X)");
    EXPECT_EQ(Child<QAction>("Help1")->text(), "ヘルプ(&H)");
    EXPECT_EQ(Child<QAction>("Version2")->text(), "バージョン(&V)");
    // findChildren searches recursively, so this covers the menus' own actions as well as the
    // items. Mnemonics are the only keyboard route the form gives. Every text is checked against
    // the menu bar's font.
    for (QAction* action : panel->findChildren<QAction*>()) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
        ExpectFaceShows(bar->font(), action->text(), "MainMenu1");
    }
}

}  // namespace
