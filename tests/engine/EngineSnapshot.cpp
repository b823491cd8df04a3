// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineSnapshot.h"

#include "Random.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace {

// Storing the height beside the values is what lets PlaneCopy::at find a pixel at x * height + y;
// `plane` must hold FrameWidth columns of FrameHeight values each.
template <typename T>
PlaneCopy<T> CopyPlane(T** plane)
{
    // Column by column: each column is one block of FrameHeight values.
    PlaneCopy<T> copy;
    copy.height = FrameHeight;
    copy.values.resize(static_cast<std::size_t>(FrameWidth) * FrameHeight);
    for (std::int32_t x = 0; x < FrameWidth; ++x)
        std::memcpy(copy.values.data() + static_cast<std::size_t>(x) * FrameHeight, plane[x], sizeof(T) * FrameHeight);
    return copy;
}

// Both ends of the pipe run the same binary, so values travel as their bytes.
class Writer {
public:
    // Copies the value's bytes as they lie in memory; the static_assert stops a type that owns
    // memory, such as a vector, from being written as its pointers.
    template <typename T>
    void Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    }
    // Partial ordering picks this overload for a PlaneCopy over the generic one, whose
    // static_assert would reject it; it writes the height, the element count as a size_t, then the
    // values, the order Reader::Get reads them back in.
    template <typename T>
    void Put(const PlaneCopy<T>& plane)
    {
        Put(plane.height);
        Put(plane.values.size());
        const auto* p = reinterpret_cast<const char*>(plane.values.data());
        bytes.insert(bytes.end(), p, p + plane.values.size() * sizeof(T));
    }
    std::vector<char> bytes;
};

// Holds a reference to the caller's cursor, so each read moves it on and the caller can read
// several snapshots from one buffer, one after another.
class Reader {
public:
    Reader(const char*& cursor, const char* end) : cursor(cursor), end(end) {}
    template <typename T>
    void Get(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Take(&value, sizeof value);
    }
    template <typename T>
    void Get(PlaneCopy<T>& plane)
    {
        std::size_t count = 0;
        Get(plane.height);
        Get(count);
        // The count is checked against the bytes left before resize, so a damaged count throws
        // instead of allocating; dividing rather than multiplying keeps the check from wrapping.
        if (count > static_cast<std::size_t>(end - cursor) / sizeof(T))
            throw std::runtime_error("snapshot cut short");
        plane.values.resize(count);
        Take(plane.values.data(), count * sizeof(T));
    }

private:
    void Take(void* out, std::size_t size)
    {
        // The cursor moves only after a read has succeeded.
        if (static_cast<std::size_t>(end - cursor) < size)
            throw std::runtime_error("snapshot cut short");
        std::memcpy(out, cursor, size);
        cursor += size;
    }
    const char*& cursor;
    const char* end;
};

// One list of the fields, used for both directions.
template <typename Visit, typename Snapshot>
void EachField(Snapshot& s, Visit visit)
{
    // This order is the byte layout; the std::array fields pass whole through the generic Put and
    // Get, being trivially copyable.
    visit(s.frameWidth);
    visit(s.frameHeight);
    visit(s.raw);
    visit(s.display);
    visit(s.sky);
    visit(s.star);
    visit(s.bias);
    visit(s.darkMap);
    visit(s.darkFrame);
    visit(s.calibrationDark);
    visit(s.exposureTime);
    visit(s.ccdTemperature);
    visit(s.skyMagnitude);
    visit(s.darkPending);
    visit(s.minLevel);
    visit(s.randomState);
    visit(s.starX);
    visit(s.starY);
    visit(s.starFlux);
    visit(s.psf);
}

}  // namespace

// The star and profile tables are copied entry by entry into fixed arrays of StarCount and PsfSize
// by PsfSize.
EngineSnapshot CaptureEngine()
{
    EngineSnapshot s;
    s.frameWidth = FrameWidth;
    s.frameHeight = FrameHeight;
    s.raw = CopyPlane(RawFrame);
    s.display = CopyPlane(DisplayFrame);
    s.sky = CopyPlane(SkyFrame);
    s.star = CopyPlane(StarFrame);
    s.bias = CopyPlane(BiasFrame);
    s.darkMap = CopyPlane(DarkMap);
    s.darkFrame = CopyPlane(DarkFrame);
    s.calibrationDark = CopyPlane(CalibrationDark);
    s.exposureTime = ExposureTime;
    s.ccdTemperature = CcdTemperature;
    s.skyMagnitude = SkyMagnitude;
    s.darkPending = DarkPending;
    s.minLevel = MinLevel;
    s.randomState = RandomState;
    for (std::int32_t i = 0; i < StarCount; ++i) {
        s.starX[i] = StarX[i];
        s.starY[i] = StarY[i];
        s.starFlux[i] = StarFlux[i];
    }
    for (std::int32_t i = 0; i < PsfSize; ++i)
        for (std::int32_t j = 0; j < PsfSize; ++j)
            s.psf[i][j] = PsfTable[i][j];
    return s;
}

std::vector<char> Serialize(const EngineSnapshot& snapshot)
{
    Writer writer;
    EachField(snapshot, [&](const auto& field) { writer.Put(field); });
    return std::move(writer.bytes);
}

EngineSnapshot Deserialize(const char*& cursor, const char* end)
{
    EngineSnapshot snapshot;
    Reader reader(cursor, end);
    // Each field is read in the order Serialize wrote it; a short buffer throws std::runtime_error
    // from inside this loop.
    EachField(snapshot, [&](auto& field) { reader.Get(field); });
    return snapshot;
}
