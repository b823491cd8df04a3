// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

class QSpinBox;

// The selected region as four numbers, left X, top Y, width and height in
// frame pixels, so that a region can be chosen from the keyboard as well as
// dragged out on the picture. A width or height of 0 (shown as a dash)
// means no region.
class RegionFields : public QWidget {
    Q_OBJECT
public:
    explicit RegionFields(QWidget* parent = nullptr);

    // Shows the region chosen now, by whatever means; changes no number
    // that the user is typing.
    void Show(const std::optional<QRect>& region);

signals:
    // The user changed a number: the region the four now describe.
    void RegionEdited(const std::optional<QRect>& region);

private:
    void Edited();

    QSpinBox* left;
    QSpinBox* top;
    QSpinBox* width;
    QSpinBox* height;
};
