// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon, pixel by pixel, as the windows load it and as the
// desktop gets it.
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString iconResource = QStringLiteral(":/icons/MAINICON");

// A silver field under three 14 x 13 squares, each drawn over the one
// before: white at (4,1), grey at (14,7), black at (8,18).
QRgb designedPixel(int x, int y)
{
    auto inSquare = [x, y](int left, int top) { return x >= left && x < left + 14 && y >= top && y < top + 13; };
    if (inSquare(8, 18))
        return qRgb(0, 0, 0);
    if (inSquare(14, 7))
        return qRgb(128, 128, 128);
    if (inSquare(4, 1))
        return qRgb(255, 255, 255);
    return qRgb(192, 192, 192);
}

// The desktop icon of `size` in the hicolor tree the build installs.
QString desktopPng(int size)
{
    return QStringLiteral(STARLOOM_ICON_DIR "/%1x%1/apps/" STARLOOM_APP_ID ".png").arg(size);
}

// The scalable icon drawn at its own size, 32 x 32. It is made of
// rectangles only, so they are painted here as given, without an SVG
// renderer; anything else in it fails the test.
QImage drawScalableIcon()
{
    QFile file(QStringLiteral(STARLOOM_ICON_DIR "/scalable/apps/" STARLOOM_APP_ID ".svg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader svg(&file);
    if (!svg.readNextStartElement() || svg.name() != QLatin1String("svg")
        || svg.attributes().value(QLatin1String("viewBox")) != QLatin1String("0 0 32 32"))
        return {};
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    while (svg.readNextStartElement()) {
        const auto attributes = svg.attributes();
        const auto number = [&attributes](const char* name) { return attributes.value(QLatin1String(name)).toInt(); };
        if (svg.name() != QLatin1String("rect"))
            return {};
        painter.fillRect(number("x"), number("y"), number("width"), number("height"),
                         QColor(attributes.value(QLatin1String("fill")).toString()));
        svg.skipCurrentElement();
    }
    return svg.hasError() ? QImage() : image;
}

}  // namespace

class IconTest : public QObject {
    Q_OBJECT
private slots:
    void everyPixelAsDesigned_data()
    {
        QTest::addColumn<QImage>("icon");
        QTest::newRow("resource") << QImage(iconResource);
        QTest::newRow("window icon") << QIcon(iconResource).pixmap(32, 32).toImage();
        QTest::newRow("desktop PNG") << QImage(QStringLiteral(STARLOOM_ICON_PNG));
        for (int size : {32, 64, 128, 256})
            QTest::addRow("hicolor %dx%d PNG", size, size) << QImage(desktopPng(size));
        QTest::newRow("hicolor scalable SVG") << drawScalableIcon();
    }

    void everyPixelAsDesigned()
    {
        QFETCH(QImage, icon);
        QVERIFY(!icon.isNull());
        // Larger icons show each designed pixel as a square of whole pixels.
        const int scale = icon.width() / 32;
        QVERIFY(scale >= 1);
        QCOMPARE(icon.size(), QSize(32 * scale, 32 * scale));
        const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb expected = designedPixel(x / scale, y / scale);
                if (argb.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(argb.pixel(x, y), 8, 16, QLatin1Char('0'))
                                         .arg(expected, 8, 16, QLatin1Char('0'))));
            }
        }
    }

    void resourceIsCompiledIn() { QVERIFY(QFile::exists(iconResource)); }
};

QTEST_MAIN(IconTest)
#include "IconTest.moc"
