// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and waits, on the X display, for its first window to become
// viewable (a tray icon once the tray has docked it), then prints the
// milliseconds from just before the start to that moment and the program's pid,
// and leaves the program running.
//   bench_icon_watch PROGRAM [ARGS...]
// The X server tells the moment as events, so the watch neither polls nor takes
// the processor from the program it times.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <set>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool OwnedBy(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom, pid_t pid)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    return reply && xcb_get_property_value_length(reply.get()) == 4 &&
           *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) ==
               static_cast<std::uint32_t>(pid);
}

bool Viewable(xcb_connection_t* c, xcb_window_t w)
{
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    const std::uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &substructure);
    // Round trip: the server watches the root before the program can make a window.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // What the program says is not the benchmark's; and a caller reading the
        // watch's output must not wait for the program to end.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }

    // Every window made at the top level is watched for its own mapping (a tray
    // moves the icon into itself and maps it there).
    std::set<xcb_window_t> watched;
    const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    pollfd x{xcb_get_file_descriptor(c), POLLIN, 0};
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        if (xcb_connection_has_error(c))
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before showing a window\n", argv[1]);
            return 1;
        }
        poll(&x, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const Reply<xcb_generic_event_t> owned(event, &std::free);
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const xcb_window_t w = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
                watched.insert(w);
                xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &structure);
                xcb_flush(c);
                continue;
            }
            if (type != XCB_MAP_NOTIFY)
                continue;
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (!watched.count(w) || !OwnedBy(c, w, pidAtom, pid))
                continue;
            // Mapped inside a tray that shows it a moment later.
            for (int i = 0; i < 2000 && !Viewable(c, w); ++i)
                std::this_thread::sleep_for(std::chrono::microseconds(250));
            const auto ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            std::printf("%.0f %d\n", ms, static_cast<int>(pid));
            xcb_disconnect(c);
            return 0;
        }
    }
    std::fprintf(stderr, "%s showed no window in time\n", argv[1]);
    return 1;
}
