// SPDX-License-Identifier: GPL-3.0-or-later
#include "StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

constexpr int Stoppers[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t held = 0;
volatile std::sig_atomic_t noted = 0;
int wake[2] = {-1, -1};

extern "C" void OnStopSignal(int signal)
{
    if (held == 0) {
        // Nothing on disk to take back: the usual end.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    const int saved = errno;
    if (noted == 0)
        noted = signal;
    if (wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wake[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

void CatchStopSignals()
{
    if (wake[0] < 0 && ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        wake[0] = wake[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : Stoppers)
        sigaddset(&action.sa_mask, signal);
    // No SA_RESTART: a write waiting on a FIFO or a terminal returns with
    // EINTR, and the run sees the signal there.
    action.sa_flags = 0;
    for (const int signal : Stoppers) {
        // A signal ignored by whoever started the program (nohup) stays
        // ignored.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

void HoldStopSignals()
{
    held = held + 1;
}

void ReleaseStopSignals()
{
    if (held > 0)
        held = held - 1;
}

int StopSignal()
{
    return noted;
}

int StopSignalDescriptor()
{
    return wake[0];
}

const char* StopSignalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "stopped by SIGINT (Ctrl-C)";
    case SIGTERM:
        return "stopped by SIGTERM";
    case SIGHUP:
        return "stopped by SIGHUP (the terminal closed)";
    default:
        return "stopped by a signal";
    }
}

void EndByStopSignal(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}
