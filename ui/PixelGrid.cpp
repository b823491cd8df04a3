// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The outline's colour: yellow stands out on any grey.
constexpr QRgb OutlineColour = qRgb(255, 220, 0);

// A pointer position comes as a device pixel divided by the ratio; times
// the ratio it may fall a hair short of that whole pixel again.
constexpr double Slack = 1e-6;

}  // namespace

PixelGrid::PixelGrid(const QTransform& toDevice) : origin(toDevice.dx(), toDevice.dy()), ratio(toDevice.m11()) {}

int PixelGrid::PixelAt(int device, double corner) const
{
    return static_cast<int>(std::floor((device - corner) / ratio));
}

QPoint PixelGrid::PixelAt(QPoint device) const
{
    return {PixelAt(device.x(), origin.x()), PixelAt(device.y(), origin.y())};
}

QPoint PixelGrid::DeviceAt(QPointF at) const
{
    return {static_cast<int>(std::floor(at.x() * ratio + origin.x() + Slack)),
            static_cast<int>(std::floor(at.y() * ratio + origin.y() + Slack))};
}

int PixelGrid::FirstDevice(int pixel, double corner) const
{
    // The first device pixel whose corner lies in `pixel`; found from an
    // estimate by the same rule that reads it back, so the two never differ.
    int device = static_cast<int>(std::ceil(pixel * ratio + corner)) - 1;
    while (PixelAt(device, corner) < pixel)
        ++device;
    while (PixelAt(device - 1, corner) >= pixel)
        --device;
    return device;
}

QRect PixelGrid::DevicePixelsOf(const QRect& pixels) const
{
    const QPoint first(FirstDevice(pixels.left(), origin.x()), FirstDevice(pixels.top(), origin.y()));
    const QPoint end(FirstDevice(pixels.right() + 1, origin.x()), FirstDevice(pixels.bottom() + 1, origin.y()));
    return QRect(first, end - QPoint(1, 1));
}

QImage PixelGrid::Render(const QImage& picture, const QRect& area, const std::optional<QRect>& selection) const
{
    QImage shown(area.size(), QImage::Format_RGB32);
    if (shown.isNull())
        return shown;
    // Which picture column and row each device column and row shows; -1
    // where it shows none.
    std::vector<int> columns(static_cast<std::size_t>(area.width()));
    for (int i = 0; i < area.width(); ++i) {
        const int x = PixelAt(area.left() + i, origin.x());
        columns[static_cast<std::size_t>(i)] = x >= 0 && x < picture.width() ? x : -1;
    }
    std::optional<QRect> ring;
    if (selection)
        ring = selection->adjusted(-1, -1, 1, 1) & picture.rect();
    // The outline's sides, in picture pixels: each the line just outside
    // the selection, pulled in onto the selection where the picture ends.
    const auto onOutline = [&](int x, int y) {
        if (!ring || !ring->contains(x, y))
            return false;
        return x == ring->left() || x == ring->right() || y == ring->top() || y == ring->bottom();
    };
    for (int j = 0; j < area.height(); ++j) {
        const int y = PixelAt(area.top() + j, origin.y());
        auto* row = reinterpret_cast<QRgb*>(shown.scanLine(j));
        if (y < 0 || y >= picture.height()) {
            std::fill(row, row + area.width(), qRgb(0, 0, 0));
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int i = 0; i < area.width(); ++i) {
            const int x = columns[static_cast<std::size_t>(i)];
            row[i] = x < 0 ? qRgb(0, 0, 0) : onOutline(x, y) ? OutlineColour : source[x];
        }
    }
    return shown;
}
