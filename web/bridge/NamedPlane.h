// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An engine plane under the name the page knows it by, and its columns as
// bytes: the engine's module hands planes out this way and the files'
// module takes them in, so both read one description.

#include "Planes.h"

#include <cstddef>
#include <cstdint>

struct NamedPlane {
    const char* name;
    IntPlane* integers;  // one of the two is set
    RealPlane* reals;
};

inline std::size_t ValueSize(const NamedPlane& plane)
{
    return plane.integers ? sizeof(std::int32_t) : sizeof(double);
}

// Whether the plane has been allocated.
inline bool Exists(const NamedPlane& plane)
{
    return plane.integers ? *plane.integers != nullptr : *plane.reals != nullptr;
}

// Column x's values, FrameHeight of them, one after another in memory.
inline void* Column(const NamedPlane& plane, std::int32_t x)
{
    if (plane.integers)
        return (*plane.integers)[x];
    return (*plane.reals)[x];
}
