// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramePicture.h"

#include "Simulation.h"

#include <cstddef>
#include <vector>

namespace {

std::vector<std::uint8_t>& PictureBytes()
{
    static std::vector<std::uint8_t> bytes;
    return bytes;
}

}  // namespace

void PaintPicture()
{
    std::vector<std::uint8_t>& bytes = PictureBytes();
    bytes.resize(static_cast<std::size_t>(FrameWidth) * FrameHeight * 4);
    // The planes are stored column by column and the picture row by row;
    // walking the picture in its own order keeps the writes in sequence.
    std::uint8_t* out = bytes.data();
    for (std::int32_t y = 0; y < FrameHeight; ++y)
        for (std::int32_t x = 0; x < FrameWidth; ++x, out += 4) {
            const auto grey = static_cast<std::uint8_t>(DisplayFrame[x][y]);
            out[0] = grey;
            out[1] = grey;
            out[2] = grey;
            out[3] = 255;
        }
}

const std::uint8_t* Picture()
{
    return PictureBytes().data();
}
