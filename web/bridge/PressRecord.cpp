// SPDX-License-Identifier: GPL-3.0-or-later
#include "PressRecord.h"

#include "Random.h"

#include <sstream>

std::string PressLine(PressButton button, const SliderPositions& at, bool tookEffect)
{
    // Anything but Start or Dark is written as "closed", which ReadPresses maps back to
    // ClosedShutter.
    const char* name = button == PressButton::Start ? "start" : button == PressButton::Dark ? "dark" : "closed";
    // Without a stream: the engine's module has no other use for iostreams.
    return std::string(name) + ' ' + std::to_string(at.exposureTime) + ' ' + std::to_string(at.ccdTemperature) + ' '
           + std::to_string(at.skyMagnitude) + ' ' + (tookEffect ? "1" : "0") + '\n';
}

std::string StudentLine(std::int32_t student)
{
    // Student 0 yields an empty string, so such a log writes no student line.
    return student == 0 ? std::string() : "student " + std::to_string(student) + '\n';
}

std::optional<PressLog> ReadPresses(const std::string& lines)
{
    PressLog log;
    std::istringstream in(lines);
    std::string name;
    // Reading word by word checks only the sequence of tokens, not where the lines break.
    while (in >> name) {
        if (name == "student") {
            // A missing or out-of-range number rejects the whole text; a later student line
            // replaces an earlier one.
            if (!(in >> log.student) || log.student < 0 || log.student > LastStudent)
                return std::nullopt;
            continue;
        }
        SliderPositions at{};
        int tookEffect = 0;
        // Any nonzero last number counts as taking effect: "start 300 -10 4 2" records true.
        if (!(in >> at.exposureTime >> at.ccdTemperature >> at.skyMagnitude >> tookEffect))
            return std::nullopt;
        PressButton button;
        if (name == "start")
            button = PressButton::Start;
        else if (name == "dark")
            button = PressButton::Dark;
        else if (name == "closed")
            button = PressButton::ClosedShutter;
        else
            return std::nullopt;
        log.Record(button, at, tookEffect != 0);
    }
    return log;
}
