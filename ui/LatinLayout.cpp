// SPDX-License-Identifier: GPL-3.0-or-later
#include "LatinLayout.h"

#include "Languages.h"
#include "Translation.h"

#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

// The window font's stand-in, a plain proportional sans serif.
const char* const LatinFace = "MS Sans Serif";
constexpr int ExplanationsStart = 112;
constexpr int TermGap = 8;

QFont InLatinFace(QFont font)
{
    font.setFamily(QString::fromLatin1(LatinFace));
    return font;
}

bool WindowsInLatinLetters()
{
    return WindowsLanguage().script == Script::Latin;
}

}  // namespace

void UseLatinCaptionFaces(QWidget* form)
{
    if (!WindowsInLatinLetters())
        return;
    for (QGroupBox* group : form->findChildren<QGroupBox*>()) {
        // Its children inherit its face: they keep the one they had.
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setFont(child->font());
        group->setFont(InLatinFace(group->font()));
    }
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (!QFontInfo(label->font()).fixedPitch() && !label->font().family().contains(QStringLiteral("明朝")))
            continue;
        label->setFont(InLatinFace(label->font()));
        // Wider than the designed Japanese, the label grows to the right
        // to hold it.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }
}

void SeparateTermsFromExplanations(QWidget* manual)
{
    if (!WindowsInLatinLetters())
        return;
    for (QGroupBox* group : manual->findChildren<QGroupBox*>()) {
        for (QLabel* term : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (term->x() >= ExplanationsStart)
                continue;
            const int right = term->x() + term->width();
            if (right > ExplanationsStart - TermGap)
                term->move(std::max(0, ExplanationsStart - TermGap - term->width()), term->y());
        }
    }
}
