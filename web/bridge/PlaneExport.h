// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's eight planes as bytes, in the order and the form in which
// starloom-sim writes them: values in walking order (x outer, y inner),
// little-endian 32-bit signed integers or IEEE 64-bit reals. A page test
// hashes them to compare the browser's frames with the tool's.

#include <cstdint>

std::int32_t PlaneCount();

// The plane's name ("RawFrame", ...), or nullptr for an index out of range.
const char* PlaneName(std::int32_t index);

// The plane's bytes, copied out now; valid until the next call. nullptr for
// an index out of range.
const std::uint8_t* PlaneBytes(std::int32_t index);

// How many bytes PlaneBytes gives for the plane; 0 for an index out of range.
std::int32_t PlaneSize(std::int32_t index);
