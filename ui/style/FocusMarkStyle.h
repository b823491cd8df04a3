// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application's style, but a scroll bar that has the keyboard focus is
// outlined in the highlight colour. Qt's default style marks a focused
// button or box but draws nothing on a focused scroll bar, so a keyboard
// user could not see which slider the arrow keys move.
class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps a fresh instance of the style the application uses now.
    FocusMarkStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
