// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValueBoxes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMargins>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// QLineEdit keeps this many pixels between its contents rectangle and the
// text, on either side, in every style.
constexpr int LineEditTextMargin = 2;

// Narrower than this and the digits run into each other.
constexpr int NarrowestStretch = 60;

// Where the style puts the text of `box` when no text margins are set.
QRect StyleContents(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
}

// Text margins that move the text area out to the frame ring. They come out
// negative wherever the style's own padding is wider than the ring.
void UseWholeBox(QLineEdit* box)
{
    const QRect contents = StyleContents(box);
    const int wantedLeft = ValueBoxFrameRing;
    const int wantedRight = box->width() - 1 - ValueBoxFrameRing;
    box->setTextMargins(wantedLeft - LineEditTextMargin - contents.left(), 0,
                        contents.right() - LineEditTextMargin - wantedRight, 0);
}

// QLineEdit scrolls its text once the text's width plus one pixel for the
// cursor exceeds its text area.
bool Fits(const QFont& font, const QString& text, int width)
{
    return std::lround(QFontMetricsF(font).horizontalAdvance(text)) + 1 <= width;
}

void CondenseToFit(QLineEdit* box)
{
    const int width = box->width() - 2 * ValueBoxFrameRing;
    QFont font = box->font();
    int stretch = 100;
    font.setStretch(stretch);
    while (stretch > NarrowestStretch && !Fits(font, box->text(), width)) {
        stretch -= 5;
        font.setStretch(stretch);
    }
    if (font.stretch() != box->font().stretch())
        box->setFont(font);
    // Too long even condensed: show where the number begins, sign included,
    // rather than its last digits.
    if (!Fits(font, box->text(), width))
        box->setCursorPosition(0);
}

}  // namespace

void KeepValueWhole(QLineEdit* box)
{
    UseWholeBox(box);
    CondenseToFit(box);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { CondenseToFit(box); });
}
