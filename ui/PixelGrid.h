// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <optional>

// Where the picture's pixels fall among a screen's device pixels. On a
// scaled screen one picture pixel spans `ratio` device pixels (1.5, 2, ...)
// and the picture's corner may lie between two device pixels. Qt's own
// scaled drawing and its rounded pointer positions each settle such a case
// their own way, and a readout that disagrees with the picture by one pixel
// misleads; so the picture is drawn, and the pointer read, by this one rule:
// a device pixel shows the picture pixel under its top-left corner.
class PixelGrid {
public:
    // `toDevice`: logical widget coordinates to device pixels, a scale and a
    // translation (a painter's deviceTransform()).
    explicit PixelGrid(const QTransform& toDevice);
    PixelGrid(QPointF origin, double ratio) : origin(origin), ratio(ratio) {}

    // Picture pixel shown by the device pixel whose top-left corner is at
    // `device`; may lie outside the picture.
    QPoint PixelAt(QPoint device) const;
    // Device pixel under the logical point `at` (widget coordinates, maybe
    // fractional).
    QPoint DeviceAt(QPointF at) const;
    // The device pixels that show the picture pixels in `pixels`.
    QRect DevicePixelsOf(const QRect& pixels) const;

    // The device pixels of `area` as they show `picture`, with an outline
    // around `selection` (in picture pixels): the ring of picture pixels
    // just outside it, or, on a side where the picture ends, its own edge
    // pixels, so that all four sides always show.
    QImage Render(const QImage& picture, const QRect& area, const std::optional<QRect>& selection) const;

private:
    int PixelAt(int device, double corner) const;
    int FirstDevice(int pixel, double corner) const;

    QPointF origin;  // device position of the picture's top-left corner
    double ratio;
};
