// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionInBorderStyle.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace {

// How far the caption stands in from the group's left edge, and the gap
// the frame line leaves on either side of it.
constexpr int CaptionIndent = 6;
constexpr int CaptionGap = 2;

}  // namespace

CaptionInBorderStyle::CaptionInBorderStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect CaptionInBorderStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                           const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_GroupBox)
        return rect;
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!group || group->text.isEmpty())
        return rect;
    if (part == SC_GroupBoxLabel)
        return rect.translated(CaptionIndent, 0);
    if (part == SC_GroupBoxFrame) {
        const QRect caption = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
        rect.setTop(caption.center().y());
    }
    return rect;
}

void CaptionInBorderStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const
{
    // Styles draw their group frame some way below the rectangle they are
    // given, to clear a caption above it; this one is drawn where it is put.
    // Etched, in the palette's shades, so that it shows on light and dark
    // themes alike.
    if (element == PE_FrameGroupBox) {
        qDrawShadeRect(painter, option->rect, option->palette, true, 1);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CaptionInBorderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const
{
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !group || group->text.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The frame first, with the caption's place cut out of it, then the
    // caption on its own.
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    QStyleOptionGroupBox frame = *group;
    frame.subControls &= ~SC_GroupBoxLabel;
    painter->save();
    painter->setClipRegion(QRegion(option->rect).subtracted(caption.adjusted(-CaptionGap, 0, CaptionGap, 0)));
    QProxyStyle::drawComplexControl(control, &frame, painter, widget);
    painter->restore();

    QStyleOptionGroupBox label = *group;
    label.subControls &= SC_GroupBoxLabel | SC_GroupBoxCheckBox;
    QProxyStyle::drawComplexControl(control, &label, painter, widget);
}
