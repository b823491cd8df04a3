// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngFile.h"

#include "Simulation.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <new>
#include <string_view>

namespace {

// The density the desktop programs write (pHYs): 100 dots per inch.
constexpr std::uint32_t DotsPerMeter = 3937;

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// One chunk: its length, its type, its data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data)
{
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> DisplayPngFile(std::string& error)
{
    // Each row from the top, after its filter byte (0: none).
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(FrameWidth + 1) * FrameHeight);
    for (std::int32_t y = 0; y < FrameHeight; ++y) {
        rows.push_back(0);
        for (std::int32_t x = 0; x < FrameWidth; ++x) {
            const std::int32_t grey = DisplayFrame[x][y];
            // The stretch clips to 0..255; anything else would wrap silently.
            if (grey < 0 || grey > 255) {
                error = "grey level " + std::to_string(grey) + " at (" + std::to_string(x) + ", " + std::to_string(y)
                        + ") lies outside 0..255";
                return {};
            }
            rows.push_back(static_cast<std::uint8_t>(grey));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    const int status =
        compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_DEFAULT_COMPRESSION);
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (status != Z_OK) {
        error = std::string("zlib could not compress the picture: ") + zError(status);
        return {};
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(FrameWidth));
    PutBigEndian(header, static_cast<std::uint32_t>(FrameHeight));
    // 8 bits of grey; deflate, the only compression; filters per row; no
    // interlacing.
    header.insert(header.end(), {8, 0, 0, 0, 0});
    std::vector<std::uint8_t> density;
    PutBigEndian(density, DotsPerMeter);
    PutBigEndian(density, DotsPerMeter);
    density.push_back(1);  // the unit is the metre

    constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> file(Signature.begin(), Signature.end());
    PutChunk(file, "IHDR", header);
    PutChunk(file, "pHYs", density);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    return file;
}

std::vector<std::uint8_t> PicturePngFile(ExportFrame frame, const PressLog& log, std::string& error)
{
    if (frame != ExportFrame::Display) {
        error = "a PNG holds only the picture as shown";
        return {};
    }
    if (!log.exposure) {
        error = "no exposure has been taken";
        return {};
    }
    return DisplayPngFile(error);
}
