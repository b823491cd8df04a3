// SPDX-License-Identifier: GPL-3.0-or-later
#include "FitsFile.h"

#include "Cfitsio.h"
#include "FitsHeader.h"
#include "FitsStorage.h"
#include "Random.h"
#include "Simulation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// cfitsio reports through a status that every call passes on: once a call
// fails, the following ones do nothing, so the first failure is the one
// reported.
// The memory file grows through this realloc, which notes a failure:
// cfitsio (4.2) does not always pass one on, and the file would then come
// out with parts of it blank.
bool memoryFileFailed = false;

void* GrowMemoryFile(void* block, std::size_t size)
{
    void* grown = std::realloc(block, size);
    if (!grown && size > 0)
        memoryFileFailed = true;
    return grown;
}

// cfitsio pads its messages with blanks.
std::string Trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string CfitsioError(const Cfitsio& fits, int status)
{
    char text[FLEN_STATUS] = {};
    fits.statusText(status, text);
    std::string reason = text;
    char detail[FLEN_ERRMSG] = {};
    if (fits.nextErrorMessage(detail) != 0 && detail[0] != '\0')
        reason += " (" + Trimmed(detail) + ")";
    fits.clearErrorMessages();
    return reason;
}

std::int32_t FrameValue(ExportFrame frame, std::int32_t x, std::int32_t y)
{
    switch (frame) {
    case ExportFrame::Raw:
        return RawFrame[x][y];
    case ExportFrame::Display:
        return DisplayFrame[x][y];
    case ExportFrame::Dark:
        // What the camera reads out: bias and dark signal together, truncated
        // once like every count of the engine.
        return Trunc(BiasFrame[x][y] + CalibrationDark[x][y]);
    case ExportFrame::Bias:
        return BiasFrame[x][y];
    }
    return 0;
}

// Pixels in FITS order: NAXIS1 (x) runs fastest, then NAXIS2 from the
// bottom row (y = 399) up to the top one (y = 0).
std::vector<int> FitsOrder(ExportFrame frame)
{
    std::vector<int> pixels;
    pixels.reserve(static_cast<std::size_t>(FrameWidth) * FrameHeight);
    for (std::int32_t y = FrameHeight - 1; y >= 0; --y)
        for (std::int32_t x = 0; x < FrameWidth; ++x)
            pixels.push_back(FrameValue(frame, x, y));
    return pixels;
}

int ImageType(ExportFrame frame, const std::vector<int>& pixels)
{
    if (frame == ExportFrame::Display)
        return BYTE_IMG;
    const auto [lowest, highest] = std::minmax_element(pixels.begin(), pixels.end());
    return FitsImageTypeFor(*lowest, *highest);
}

std::string MissingPress(ExportFrame frame, const PressLog& log)
{
    // A dark or bias frame needs no light: the shutter was closed.
    if (IsCalibration(frame))
        return log.lastDark ? std::string()
                            : "no dark processing or closed-shutter frame has taken effect, so there is no dark or "
                              "bias frame";
    if (!log.exposure)
        return "no exposure has been taken";
    return {};
}

}  // namespace

std::vector<std::uint8_t> FitsFileData(ExportFrame frame, const PressLog& log, const SetPlace* place,
                                       std::string& error)
{
    error = MissingPress(frame, log);
    if (!error.empty())
        return {};
    const Cfitsio* fits = TheCfitsio(error);
    if (!fits)
        return {};
    // cfitsio builds the file in memory: handed a file name it would read
    // its own syntax into it ('!', brackets, ".gz", "-"), and the caller
    // writes the bytes to disk safely.
    void* memory = nullptr;
    std::size_t memorySize = 0;
    fitsfile* file = nullptr;
    int status = 0;
    memoryFileFailed = false;
    fits->createMemoryFile(&file, &memory, &memorySize, 0, GrowMemoryFile, &status);

    std::vector<int> pixels = FitsOrder(frame);
    long axes[2] = {FrameWidth, FrameHeight};
    // For unsigned 16 bits cfitsio writes BZERO = 32768 and BSCALE = 1 and
    // shifts the values itself.
    fits->createImage(file, ImageType(frame, pixels), 2, axes, &status);
    WriteFitsHeader(*fits, file, frame, log, place, &status);
    // cfitsio converts to the image's type and fails on any value outside
    // its range rather than wrapping it.
    // The header's structure is settled here and checked: cfitsio (4.2)
    // does not report a failure to allocate its column table, and left to
    // writeImage the write would go on through that null table.
    fits->defineHeader(file, &status);
    if (status == 0 && file->Fptr->tableptr == nullptr)
        status = MEMORY_ALLOCATION;
    fits->writeImage(file, TINT, 1, static_cast<LONGLONG>(pixels.size()), pixels.data(), &status);
    LONGLONG headerStart = 0, dataStart = 0, fileEnd = 0;
    fits->headerAddresses(file, &headerStart, &dataStart, &fileEnd, &status);
    // Closes even after a failure, keeping the first status.
    if (file)
        fits->closeFile(file, &status);

    // Freed on every way out, a failing copy included.
    const std::unique_ptr<void, decltype(&std::free)> owned(memory, &std::free);
    // cfitsio's own allocations failing is running out of memory like any
    // other, and is reported as such by the caller.
    if (status == MEMORY_ALLOCATION || memoryFileFailed) {
        fits->clearErrorMessages();
        throw std::bad_alloc();
    }
    if (status != 0) {
        error = CfitsioError(*fits, status);
        return {};
    }
    if (static_cast<std::size_t>(fileEnd) > memorySize) {
        error = "cfitsio produced a file shorter than its header says";
        return {};
    }
    const auto* start = static_cast<const std::uint8_t*>(memory);
    return std::vector<std::uint8_t>(start, start + fileEnd);
}

std::vector<std::uint8_t> FitsImageFile(ExportFrame frame, const PressLog& log, std::string& error)
{
    return FitsFileData(frame, log, nullptr, error);
}
