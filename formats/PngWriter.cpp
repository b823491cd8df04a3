// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngWriter.h"

#include "Simulation.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdint>
#include <new>

namespace {

constexpr int DotsPerMeter = 3937;  // 100 dots per inch

}  // namespace

QByteArray DisplayPngBytes(QString& error)
{
    QImage image(FrameWidth, FrameHeight, QImage::Format_Grayscale8);
    // QImage reports a failed allocation by being null, not by throwing.
    if (image.isNull())
        throw std::bad_alloc();
    for (std::int32_t y = 0; y < FrameHeight; ++y) {
        uchar* line = image.scanLine(y);
        for (std::int32_t x = 0; x < FrameWidth; ++x) {
            const std::int32_t grey = DisplayFrame[x][y];
            // The stretch clips to 0..255; anything else would wrap silently.
            if (grey < 0 || grey > 255) {
                error = QStringLiteral("grey level %1 at (%2, %3) lies outside 0..255").arg(grey).arg(x).arg(y);
                return {};
            }
            line[x] = static_cast<uchar>(grey);
        }
    }
    // The pixel density goes into the file (pHYs). QImage takes it from the
    // screen when there is one, so the window would write other bytes than
    // the tool; both write the density the tool has always written, the
    // 100 dots per inch Qt assumes without a screen.
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    // Encoded in memory so that the file itself is written in one piece,
    // and a failing disk reports its own reason rather than libpng's.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        error = writer.errorString();
        return {};
    }
    return bytes;
}
