// SPDX-License-Identifier: GPL-3.0-or-later
// starloom_launch_watch PROGRAM [ARGUMENT...]: starts a windowed program on
// the X server named by DISPLAY and reports, as one JSON line on standard
// output, how long it took from exec to its first top-level window being
// mapped (viewable: what a user sees appear), its main thread's CPU time by
// then, and, after it has had SettleMs (500 ms) more to paint, the whole
// process's CPU time and peak resident memory. The program is then ended
// with SIGTERM.
//
// The watcher asks the server for the map events of the root window's
// children before it forks, so no map can be missed; without a window
// manager (Xvfb as bench/launch-time.py runs it) the map request is the
// window appearing.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int TimeoutMs = 30000;
constexpr int SettleMs = 500;

// CPU seconds that the program's main thread has run so far, from the
// scheduler's own count in nanoseconds (/proc/PID/stat counts in 10 ms
// ticks, too coarse for a launch). The program's few helper threads
// (D-Bus, the X event reader) are left out.
double MainThreadCpuSeconds(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds * 1e-9;
}

// Waits for a non-override-redirect window to be mapped on the root.
bool WaitForMap(xcb_connection_t* connection, xcb_window_t root, Clock::time_point deadline)
{
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == root && !map->override_redirect)
                return true;
        }
        if (xcb_connection_has_error(connection))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 1)));
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "starloom_launch_watch: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so that the server has the mask before the program runs.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point begin = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("starloom_launch_watch: fork");
        return 1;
    }
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        execvp(argv[1], argv + 1);
        std::perror("starloom_launch_watch: exec");
        _exit(127);
    }
    const bool mapped = WaitForMap(connection, root, begin + std::chrono::milliseconds(TimeoutMs));
    const double mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    const double cpuAtMapMs = mapped ? MainThreadCpuSeconds(child) * 1e3 : 0;
    if (mapped)
        usleep(SettleMs * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    if (!mapped) {
        std::fprintf(stderr, "starloom_launch_watch: %s mapped no window within %d ms\n", argv[1], TimeoutMs);
        return 1;
    }
    const double cpuTotalMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                               + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3);
    std::printf("{\"mapped_ms\": %.3f, \"cpu_at_map_ms\": %.3f, \"cpu_total_ms\": %.3f, \"max_rss_mb\": %.1f}\n",
                mappedMs, cpuAtMapMs, cpuTotalMs, static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}
