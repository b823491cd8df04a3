// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusMarkStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComplex>

// The proxy wraps its own style object, made from the name of the style the application uses now,
// rather than the application's instance, which QProxyStyle would otherwise take ownership of.
FocusMarkStyle::FocusMarkStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // The base style draws first, so the outline lies on top of it; any other control, or an
    // unfocused bar, is left as the base style drew it.
    if (control != CC_ScrollBar || !(option->state & State_HasFocus))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(option->palette.color(QPalette::Highlight));
    painter->setBrush(Qt::NoBrush);
    // Shrinking by one keeps the one-pixel pen inside the bar: a bar 100 pixels wide is outlined
    // from x 0 to 99.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
