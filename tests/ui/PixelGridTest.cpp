// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that both draws the picture on a scaled screen and reads the
// pointer: a device pixel shows, and a pointer on it reads, the picture
// pixel under its top-left corner. Also where the outline of a region goes.

#include "PixelGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Scale {
    double ratio;
    QPointF origin;  // device position of the picture's corner
};

// Whole and fractional ratios, with the corner on and between device pixels
// (a menu bar 19 logical pixels high puts it at 28.5 at 1.5).
const Scale Scales[] = {{1, {0, 19}},          {1.25, {0, 23.75}}, {1.5, {0, 28.5}}, {1.5, {384, 181.5}},
                        {1.75, {448, 212.25}}, {2, {512, 242}},    {3, {0, 0}}};

TEST(PixelGrid, EveryDevicePixelBelongsToExactlyTheBlockOfThePixelItShows)
{
    for (const Scale& scale : Scales) {
        SCOPED_TRACE("ratio " + std::to_string(scale.ratio));
        const PixelGrid grid(scale.origin, scale.ratio);
        for (int pixel = 0; pixel < 600; ++pixel) {
            const QRect block = grid.DevicePixelsOf(QRect(pixel, pixel, 1, 1));
            // As many device pixels as the ratio gives it, give or take one.
            EXPECT_LE(std::abs(block.width() - scale.ratio), 1.0) << pixel;
            for (int device = block.left() - 1; device <= block.right() + 1; ++device) {
                const bool inside = device >= block.left() && device <= block.right();
                EXPECT_EQ(grid.PixelAt(QPoint(device, device)).x() == pixel, inside) << pixel << " " << device;
            }
        }
    }
}

TEST(PixelGrid, PointerOnAnyDevicePixelOfABlockReadsItsPixel)
{
    for (const Scale& scale : Scales) {
        SCOPED_TRACE("ratio " + std::to_string(scale.ratio));
        const PixelGrid grid(scale.origin, scale.ratio);
        for (int pixel : {0, 1, 2, 387, 599}) {
            const QRect block = grid.DevicePixelsOf(QRect(pixel, pixel, 1, 1));
            for (int device = block.left(); device <= block.right(); ++device) {
                // The logical position Qt gives for the pointer on that
                // device pixel: its device position over the ratio.
                const QPointF logical((device - scale.origin.x()) / scale.ratio, 0);
                EXPECT_EQ(grid.PixelAt(grid.DeviceAt(logical)).x(), pixel) << device;
            }
        }
    }
}

TEST(PixelGrid, OutlineAroundTheRegionAndOnItWhereThePictureEnds)
{
    QImage picture(10, 8, QImage::Format_RGB32);
    picture.fill(qRgb(50, 50, 50));
    const PixelGrid grid(QPointF(0, 0), 2);
    const QRgb yellow = qRgb(255, 220, 0);
    const auto shown = [&](const QRect& region, int x, int y) {
        const QImage image = grid.Render(picture, QRect(0, 0, 20, 16), region);
        // Both device pixels of the block agree.
        EXPECT_EQ(image.pixel(2 * x, 2 * y), image.pixel(2 * x + 1, 2 * y + 1));
        return image.pixel(2 * x, 2 * y);
    };
    // Inside the picture: on the pixels around the region, none on it.
    const QRect middle(3, 2, 4, 3);
    for (const QPoint& ring : {QPoint(2, 3), QPoint(7, 3), QPoint(4, 1), QPoint(4, 5), QPoint(2, 1), QPoint(7, 5)})
        EXPECT_EQ(shown(middle, ring.x(), ring.y()), yellow) << ring.x() << "," << ring.y();
    for (const QPoint& in : {QPoint(3, 2), QPoint(6, 4), QPoint(1, 3), QPoint(8, 3)})
        EXPECT_EQ(shown(middle, in.x(), in.y()), qRgb(50, 50, 50)) << in.x() << "," << in.y();
    // Reaching the picture's right and bottom edges: those sides on the
    // region's own last column and row.
    const QRect corner(6, 5, 4, 3);
    for (const QPoint& side : {QPoint(5, 6), QPoint(9, 6), QPoint(7, 4), QPoint(7, 7)})
        EXPECT_EQ(shown(corner, side.x(), side.y()), yellow) << side.x() << "," << side.y();
    EXPECT_EQ(shown(corner, 8, 6), qRgb(50, 50, 50));
    // No region, no outline.
    EXPECT_EQ(grid.Render(picture, QRect(0, 0, 20, 16), std::nullopt),
              picture.scaled(20, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace
