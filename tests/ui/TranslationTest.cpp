// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in the language the locale brings (WindowsLanguageTest checks
// the choice itself): English or the designed Japanese. CTest runs the case
// once per locale (see CMakeLists.txt), telling it in STARLOOM_TEST_LANGUAGE
// which language that locale must bring; in each, every text must also fit
// its control.

#include "FormChecks.h"
#include "MainPanelFixture.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <cstdlib>
#include <string>

namespace {

// A text of the windows, looked up by object name, and what it reads in each
// language.
struct WindowText {
    const char* window;  // "MainPanel", "Tmanual" or "TAbout"
    const char* name;
    const char* japanese;
    const char* english;
};

const WindowText Texts[] = {
    {"MainPanel", "Button1", "スタート", "Start"},
    {"MainPanel", "Button2", "ダーク処理", "Subtract\ndark"},
    {"MainPanel", "GroupBox1", "空の明るさ", "Sky brightness"},
    {"MainPanel", "GroupBox2", "CCD温度", "CCD temp."},
    {"MainPanel", "GroupBox3", "露出", "Exposure"},
    {"MainPanel", "GroupBox4", "ピクセル情報", "Pixel info"},
    {"MainPanel", "Label10", "等級", "mag"},
    {"MainPanel", "Label1", "秒", "s"},
    {"MainPanel", "File1", "ファイル(&F)", "&File"},
    {"MainPanel", "Quit1", "終了(&X)", "E&xit"},
    {"MainPanel", "Version1", "ヘルプ(&H)", "&Help"},
    {"MainPanel", "Help1", "ヘルプ(&H)", "&Help"},
    {"MainPanel", "Version2", "バージョン(&V)", "&Version"},
    {"Tmanual", "GroupBox3", "ボタン", "Buttons"},
    {"Tmanual", "Label13", "ダーク処理", "Subtract dark"},
    {"Tmanual", "Label5", "肉眼で見える一番くらい星の等級数", "Magnitude of the faintest star seen by the naked eye"},
    {"Tmanual", "Button1", "閉じる", "Close"},
    {"TAbout", "Button1", "OK", "OK"},
};

bool HasJapanese(const QString& text)
{
    for (char32_t c : text.toUcs4())
        if ((c >= 0x3040 && c <= 0x30ff) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xff00 && c <= 0xffef))
            return true;
    return false;
}

// Where a label's text runs (a label may be wider than its text).
QRect TextPlace(const QLabel* label)
{
    return {label->pos(), QSize(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->height())};
}

// Every control lies inside its parent, no two labels' texts overlap,
// and each label, button and group caption has room for its whole text.
void ExpectTextsFit(QWidget* window)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        const std::string name = (window->objectName() + "." + widget->objectName()).toStdString();
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << name << " leaves its parent";
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << name << " cuts its text";
            for (QLabel* other : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(other == label || !TextPlace(other).intersects(TextPlace(label)))
                    << name << " overlaps " << other->objectName().toStdString();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // A caption may run over several lines: each must fit.
            for (const QString& line : button->text().split(u'\n'))
                EXPECT_LT(metrics.horizontalAdvance(line), button->width() - 8) << name << " cuts its text";
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            EXPECT_LT(metrics.horizontalAdvance(group->title()), group->width() - 16) << name << " cuts its caption";
        }
    }
}

class Shown : public MainPanelFixture {};

TEST_F(Shown, EveryWindowInTheLocalesLanguageWithEveryTextWhole)
{
    const char* expected = std::getenv("STARLOOM_TEST_LANGUAGE");
    ASSERT_NE(expected, nullptr) << "run through CTest, which sets STARLOOM_TEST_LANGUAGE to ja or en";
    const bool english = std::string(expected) == "en";
    SCOPED_TRACE("locale " + QLocale::system().name().toStdString() + ", expecting " + expected);

    QWidget* windows[] = {panel.get(), manualWindow.get(), about.get()};
    for (const WindowText& text : Texts) {
        QWidget* window = text.window == std::string("MainPanel") ? windows[0]
                          : text.window == std::string("Tmanual") ? windows[1]
                                                                  : windows[2];
        QObject* object = window->findChild<QObject*>(QString::fromLatin1(text.name));
        ASSERT_NE(object, nullptr) << text.window << "." << text.name;
        EXPECT_EQ(shownText(object), QString::fromUtf8(english ? text.english : text.japanese))
            << text.window << "." << text.name;
    }
    // Nothing left untranslated: no Japanese anywhere in English.
    if (english) {
        for (QWidget* window : windows) {
            EXPECT_FALSE(HasJapanese(window->windowTitle()));
            for (QObject* object : window->findChildren<QObject*>())
                EXPECT_FALSE(HasJapanese(shownText(object)))
                    << window->objectName().toStdString() << "." << object->objectName().toStdString() << ": "
                    << shownText(object).toStdString();
        }
    }
    if (english) {
        // Latin captions in a proportional face, and each of the manual's
        // terms a gap short of its explanation at x = 112.
        for (QGroupBox* group : panel->findChildren<QGroupBox*>())
            EXPECT_FALSE(QFontInfo(group->font()).fixedPitch()) << group->objectName().toStdString();
        EXPECT_FALSE(QFontInfo(Child<QLabel>("Label10")->font()).fixedPitch());
        for (QGroupBox* group : manualWindow->findChildren<QGroupBox*>())
            for (QLabel* term : group->findChildren<QLabel*>()) {
                if (term->x() < 112) {
                    EXPECT_LE(term->x() + QFontMetrics(term->font()).horizontalAdvance(term->text()), 104)
                        << term->objectName().toStdString();
                }
            }
    }
    for (QWidget* window : windows) {
        // The English texts are longer: the windows may have grown to hold
        // them, but never below their designed size.
        ExpectTextsFit(window);
    }
}

}  // namespace
