// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawPlanes.h"

#include "Simulation.h"

#include <QDir>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace {

// Turns the engine's eight planes into little-endian bytes and stages them as the --raw files.
// EnginePlanes pairs each plane's name with a function that reads that plane only when called.
// RawPlaneFiles derives one DIR/<name>.raw path per entry, in the same order. StageRawPlanes hands
// each path, with freshly read bytes, to StagedFiles.
QByteArray IntPlaneBytes(IntPlane plane)
{
    QByteArray bytes(static_cast<qsizetype>(FrameWidth) * FrameHeight * 4, Qt::Uninitialized);
    char* out = bytes.data();
    for (std::int32_t x = 0; x < FrameWidth; ++x)
        for (std::int32_t y = 0; y < FrameHeight; ++y, out += 4)
            qToLittleEndian<std::int32_t>(plane[x][y], out);
    return bytes;
}

QByteArray RealPlaneBytes(RealPlane plane)
{
    QByteArray bytes(static_cast<qsizetype>(FrameWidth) * FrameHeight * 8, Qt::Uninitialized);
    char* out = bytes.data();
    for (std::int32_t x = 0; x < FrameWidth; ++x)
        for (std::int32_t y = 0; y < FrameHeight; ++y, out += 8) {
            std::uint64_t bits;
            // The real's bit pattern is copied into an integer of the same size, so that it can be
            // written in little-endian byte order like the integer planes.
            std::memcpy(&bits, &plane[x][y], sizeof bits);
            qToLittleEndian<std::uint64_t>(bits, out);
        }
    return bytes;
}

}  // namespace

const std::array<NamedPlane, 8>& EnginePlanes()
{
    static const std::array<NamedPlane, 8> planes = {{
        {"RawFrame", [] { return IntPlaneBytes(RawFrame); }},
        {"DisplayFrame", [] { return IntPlaneBytes(DisplayFrame); }},
        {"SkyFrame", [] { return IntPlaneBytes(SkyFrame); }},
        {"StarFrame", [] { return IntPlaneBytes(StarFrame); }},
        {"BiasFrame", [] { return IntPlaneBytes(BiasFrame); }},
        {"DarkMap", [] { return RealPlaneBytes(DarkMap); }},
        {"DarkFrame", [] { return RealPlaneBytes(DarkFrame); }},
        {"CalibrationDark", [] { return RealPlaneBytes(CalibrationDark); }},
    }};
    return planes;
}

QStringList RawPlaneFiles(const QString& dir)
{
    QStringList files;
    for (const NamedPlane& plane : EnginePlanes())
        files << QDir(dir).filePath(QString::fromLatin1(plane.name) + QStringLiteral(".raw"));
    return files;
}

QString StageRawPlanes(const QString& dir, StagedFiles& out)
{
    const QStringList files = RawPlaneFiles(dir);
    for (std::size_t i = 0; i < EnginePlanes().size(); ++i) {
        // files[i] belongs to EnginePlanes()[i] because both come from the same list. The first
        // refusal returns at once, so later planes are not read.
        const QString error = out.Stage(files[qsizetype(i)], EnginePlanes()[i].bytes());
        if (!error.isEmpty())
            return error;
    }
    return {};
}
