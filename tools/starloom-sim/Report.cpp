// SPDX-License-Identifier: GPL-3.0-or-later
#include "Report.h"

#include "FrameStatistics.h"
#include "RawPlanes.h"
#include "Simulation.h"

#include <QCryptographicHash>

// Hashes the bytes of each plane from EnginePlanes() with SHA-256, in that order, then appends the
// black point and the dark-pending flag.
QString PlaneDigests()
{
    QString text;
    for (const NamedPlane& plane : EnginePlanes()) {
        const QByteArray hash = QCryptographicHash::hash(plane.bytes(), QCryptographicHash::Sha256);
        text += QStringLiteral("%1 sha256=%2\n").arg(QLatin1String(plane.name), QString::fromLatin1(hash.toHex()));
    }
    text += QStringLiteral("MinLevel=%1\nDarkPending=%2\n").arg(MinLevel).arg(DarkPending);
    return text;
}

QString FrameSummary()
{
    // Always measures the whole frame; any --region applies only to the --stats lines.
    const CountStatistics frame = MeasureCounts(RawFrame, WholeFrame());
    // The mean is printed with two decimals, for example 1234.5 shows as 1234.50.
    return QStringLiteral("frame %1 x %2, %3\nblack point %4\nraw counts: lowest %5, highest %6, mean %7\n")
        .arg(FrameWidth)
        .arg(FrameHeight)
        .arg(DarkPending ? QStringLiteral("exposure waiting for dark processing")
                         : QStringLiteral("no exposure waiting for dark processing"))
        .arg(MinLevel)
        .arg(frame.min)
        .arg(frame.max)
        .arg(frame.mean, 0, 'f', 2);
}
