// Launches a program and times it from just before exec to the first mapping
// of one of its top-level windows, seen as a MapNotify on the root window;
// then ends it and reads its peak resident memory.
//
//   maillor_mapwatch [--timeout SECONDS] PROGRAM [ARGS...]
//
// Prints "MILLISECONDS PEAK_RSS_KB" on one line. Exit status 0 when the
// window was mapped, 1 otherwise.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return seconds(t);
}

// The _NET_WM_PID of a window, or 0 when it has none (or is already gone).
long windowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// A window that vanished before its property was read raises BadWindow; it
// is simply not ours.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Ends the child: SIGTERM, then SIGKILL after a grace time. Returns its peak
// resident memory in kB.
long endChild(pid_t child) {
    kill(child, SIGTERM);
    rusage usage{};
    int status = 0;
    const double deadline = now() + 2.0;
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            return usage.ru_maxrss;
        if (done < 0 && errno != EINTR)
            return -1;
        if (now() > deadline)
            break;
        usleep(2000);
    }
    kill(child, SIGKILL);
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[]) {
    double timeout = 30;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
        timeout = std::atof(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--timeout SECONDS] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mapwatch: cannot open display %s\n", XDisplayName(nullptr));
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const int xfd = ConnectionNumber(display);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    // The selection must be in force before the child can map anything.
    XSync(display, False);

    // The child writes its launch time here, just before exec.
    void* shared =
        mmap(nullptr, sizeof(timespec), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("mapwatch: mmap");
        return 2;
    }
    auto* launched = static_cast<timespec*>(shared);

    const pid_t child = fork();
    if (child < 0) {
        std::perror("mapwatch: fork");
        return 2;
    }
    if (child == 0) {
        clock_gettime(CLOCK_MONOTONIC, launched);
        execvp(argv[first], argv + first);
        std::perror("mapwatch: exec");
        _exit(127);
    }

    double mappedAt = -1;
    const double deadline = now() + timeout;
    while (mappedAt < 0) {
        while (XPending(display) > 0 && mappedAt < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != root)
                continue;
            const double at = now();
            // Without a window manager the first mapping after launch is the
            // child's; the process id, when set, makes sure of it.
            const long pid = windowPid(display, event.xmap.window, pidAtom);
            if (pid == 0 || pid == child)
                mappedAt = at;
        }
        if (mappedAt >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "mapwatch: %s ended before mapping a window\n", argv[first]);
            return 1;
        }
        const double left = deadline - now();
        if (left <= 0) {
            std::fprintf(stderr, "mapwatch: no window mapped within %g s\n", timeout);
            endChild(child);
            return 1;
        }
        pollfd watch{xfd, POLLIN, 0};
        poll(&watch, 1, static_cast<int>(std::min(left, 0.05) * 1000) + 1);
    }

    const long rssKb = endChild(child);
    const double ms = (mappedAt - seconds(*launched)) * 1000;
    std::printf("%.2f %ld\n", ms, rssKb);
    XCloseDisplay(display);
    return 0;
}
