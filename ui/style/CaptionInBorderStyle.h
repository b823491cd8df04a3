// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application's style, but a group box's caption sits in its top border,
// the frame line running through the caption's middle and broken around it,
// as the forms were designed. Qt's default style puts the frame below the
// whole caption instead, which on a form laid out for the other look runs
// the line through the first row of the group's contents.
class CaptionInBorderStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps a fresh instance of the style the application uses now.
    CaptionInBorderStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
