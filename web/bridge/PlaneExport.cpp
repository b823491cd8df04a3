// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaneExport.h"

#include "NamedPlane.h"
#include "Simulation.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

// WebAssembly is little-endian, so a column's memory is already the bytes
// the tool writes.
static_assert(std::endian::native == std::endian::little, "planes are exported as little-endian values");

namespace {

// The position in this array is the index the page passes to PlaneName, PlaneSize and PlaneBytes;
// the integer planes come first, then the real ones.
const std::array<NamedPlane, 8> Planes = {{
    {"RawFrame", &RawFrame, nullptr},
    {"DisplayFrame", &DisplayFrame, nullptr},
    {"SkyFrame", &SkyFrame, nullptr},
    {"StarFrame", &StarFrame, nullptr},
    {"BiasFrame", &BiasFrame, nullptr},
    {"DarkMap", nullptr, &DarkMap},
    {"DarkFrame", nullptr, &DarkFrame},
    {"CalibrationDark", nullptr, &CalibrationDark},
}};

bool InRange(std::int32_t index)
{
    // A negative index is rejected before the cast, where it would turn into a huge size.
    return index >= 0 && static_cast<std::size_t>(index) < Planes.size();
}

}  // namespace

std::int32_t PlaneCount()
{
    return static_cast<std::int32_t>(Planes.size());
}

const char* PlaneName(std::int32_t index)
{
    return InRange(index) ? Planes[static_cast<std::size_t>(index)].name : nullptr;
}

std::int32_t PlaneSize(std::int32_t index)
{
    if (!InRange(index))
        return 0;
    const std::size_t valueSize = ValueSize(Planes[static_cast<std::size_t>(index)]);
    // For example, a 100 by 80 frame gives 32000 bytes for an integer plane and 64000 for a real
    // one.
    return static_cast<std::int32_t>(static_cast<std::size_t>(FrameWidth) * FrameHeight * valueSize);
}

const std::uint8_t* PlaneBytes(std::int32_t index)
{
    if (!InRange(index))
        return nullptr;
    const NamedPlane& plane = Planes[static_cast<std::size_t>(index)];
    // One buffer serves every plane, so each call overwrites what the last one returned; the page
    // copies the bytes before asking for another plane.
    static std::vector<std::uint8_t> bytes;
    bytes.resize(static_cast<std::size_t>(PlaneSize(index)));
    // Each column lies contiguous in memory, so one copy per column, laid one after another,
    // yields x outer, y inner order.
    const std::size_t columnSize = static_cast<std::size_t>(FrameHeight) * ValueSize(plane);
    for (std::int32_t x = 0; x < FrameWidth; ++x)
        std::memcpy(bytes.data() + static_cast<std::size_t>(x) * columnSize, Column(plane, x), columnSize);
    return bytes.data();
}
