// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's heap preparation: the frame planes allocated after it
// must lie in memory the kernel was asked to back with huge pages, and be
// ordinary zeroed planes.
#include "HugePageHeap.h"
#include "Planes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif

struct Range {
    std::uintptr_t begin;
    std::uintptr_t end;
};

// The mappings of /proc/self/smaps whose VmFlags carry "hg" (huge pages
// asked for with madvise).
std::vector<Range> HugePageAdvisedRanges()
{
    std::vector<Range> advised;
    std::ifstream smaps("/proc/self/smaps");
    Range current{0, 0};
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream header(line);
        Range range{0, 0};
        char dash = 0;
        if (header >> std::hex >> range.begin >> dash >> range.end && dash == '-')
            current = range;
        else if (line.rfind("VmFlags:", 0) == 0 && (line + " ").find(" hg ") != std::string::npos)
            advised.push_back(current);
    }
    return advised;
}

bool Inside(const std::vector<Range>& ranges, const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const Range& range : ranges)
        if (range.begin <= at && at < range.end)
            return true;
    return false;
}

}  // namespace

// The heap's first, unaligned 2 MiB cannot take a huge page: in the program
// Qt's own allocations fill them; here the first plane's first columns do.
TEST(HugePageHeap, PlanesAllocatedAfterItAreAdvisedForHugePages)
{
    if (addressSanitizer)
        GTEST_SKIP() << "the address sanitizer's allocator does not use the C heap";
    if (!PrepareHugePageHeap(std::size_t{32} << 20))
        GTEST_SKIP() << "no transparent huge pages on request here";
    constexpr std::int32_t width = 600;
    constexpr std::int32_t height = 400;
    constexpr std::size_t column = sizeof(double) * height;
    std::array<RealPlane, 4> planes{};
    for (RealPlane& plane : planes)
        ASSERT_EQ(AllocRealPlane(width, height, plane), 0);
    const std::vector<Range> advised = HugePageAdvisedRanges();
    std::size_t outside = 0;
    for (RealPlane plane : planes)
        for (std::int32_t x = 0; x < width; ++x)
            outside += Inside(advised, plane[x]) ? 0 : 1;
    EXPECT_LE(outside * column, std::size_t{2} << 20);
    EXPECT_TRUE(Inside(advised, planes.back()[width - 1]));
    for (RealPlane plane : planes) {
        EXPECT_EQ(plane[width - 1][height - 1], 0.0);
        for (std::int32_t x = 0; x < width; ++x)
            std::free(plane[x]);
        std::free(plane);
    }
}

TEST(HugePageHeap, RefusesAnAbsurdSize)
{
    EXPECT_FALSE(PrepareHugePageHeap(std::size_t{1} << 40));
}
