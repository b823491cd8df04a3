// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreshEngine.h"

#include "Random.h"
#include "Simulation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// Loops because write may take fewer bytes than asked, for instance when the pipe's buffer fills.
// An interrupted call is retried, and any other error throws.
void WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("cannot send a snapshot to the test process");
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

std::vector<char> ReadAll(int fd)
{
    std::vector<char> bytes;
    // The pipe is read in 64 KiB chunks until read reports end of file, which comes only once
    // every write end is closed.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A read error other than EINTR also ends the loop. The bytes received so far are
        // returned, and the parent's check of the exit status decides whether they are used.
        if (got <= 0)
            return bytes;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

[[noreturn]] void RunChild(int fd, const std::function<void(SnapshotSink&)>& scenario)
{
    int status = 0;
    try {
        // A state left behind by an earlier test in this process would not
        // be the launch state that the scenario expects.
        if (RawFrame != nullptr || DarkPending != 0 || MinLevel != 0)
            throw std::runtime_error("the engine was already used in the test process");
        SnapshotSink sink(fd);
        scenario(sink);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenario failed in the child process: %s\n", e.what());
        // Exceptions derived from std::exception become status 3, which the parent turns into a
        // runtime_error.
        status = 3;
    }
    // Closing the write end is what lets the parent's ReadAll see end of file.
    close(fd);
    // Leaves without the test process's exit handlers and stdio buffers.
    _exit(status);
}

std::string DescribeEnd(int status)
{
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "was killed by signal " + std::to_string(WTERMSIG(status));
    return "ended in an unknown way";
}

}  // namespace

void Play(const Press& press)
{
    switch (press.button) {
    case Press::Button::Start:
        PressStart(press.at);
        break;
    case Press::Button::Dark:
        PressDark(press.at);
        break;
    case Press::Button::ClosedShutter:
        PressClosedShutter(press.at);
        break;
    }
}

void SnapshotSink::Take()
{
    const std::vector<char> bytes = Serialize(CaptureEngine());
    WriteAll(fd, bytes.data(), bytes.size());
}

std::vector<EngineSnapshot> RunInFreshProcess(const std::function<void(SnapshotSink&)>& scenario)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("cannot create a pipe");
    // Flushes every stdio stream before forking, so that output still buffered is not written once
    // by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        close(fds[0]);
        RunChild(fds[1], scenario);
    }
    // The parent's copy of the write end must be closed. Otherwise the pipe would keep a writer
    // and ReadAll would never return.
    close(fds[1]);
    // Everything is read before waiting. A child that fills the pipe blocks until the parent
    // reads, so waiting first would deadlock.
    const std::vector<char> bytes = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for the child process");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the scenario's child process " + DescribeEnd(status));

    std::vector<EngineSnapshot> snapshots;
    const char* cursor = bytes.data();
    const char* end = cursor + bytes.size();
    // The snapshots lie back to back; each Deserialize call must move `cursor` past exactly one of
    // them for the loop to reach `end`.
    while (cursor != end)
        snapshots.push_back(Deserialize(cursor, end));
    return snapshots;
}

std::vector<EngineSnapshot> PlayFromLaunch(const std::vector<Press>& presses)
{
    return RunInFreshProcess([&](SnapshotSink& sink) {
        StartRandomSource();
        SetUpSimulation();
        sink.Take();
        for (const Press& press : presses) {
            Play(press);
            sink.Take();
        }
    });
}
