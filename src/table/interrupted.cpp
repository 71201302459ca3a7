#include "table/interrupted.h"

#ifdef _WIN32
#include <algorithm>
#include <atomic>
#include <iterator>
#include <windows.h>
#else
#include <csignal>
#include <cstring>
#include <unistd.h>
#endif

namespace maillor {

#ifdef _WIN32

namespace {

// Read by the console's handler, which Windows runs on a thread of its own
// while the main thread may still be writing the file (opened shared for
// deletion, so that it can be removed meanwhile).
wchar_t pending[32768];
std::atomic<bool> armed = false;

BOOL WINAPI onConsoleEvent(DWORD event) {
    const bool ends =
        event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT;
    if (!ends || !armed) {
        return FALSE; // to the next handler, the system's own at last
    }
    DeleteFileW(pending);
    // Ended here, not by the system's handler: its ExitProcess would run the
    // libraries' exit code after stopping the main thread, perhaps inside one
    // of their locks (and wine's handler ends with 0, as a success). The exit
    // code is the one Windows gives an interrupted console program.
    TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

} // namespace

void removeOnInterrupt(const std::filesystem::path& path) {
    const std::wstring& name = path.native();
    armed = false;
    if (name.size() >= std::size(pending)) {
        return;
    }
    std::copy(name.c_str(), name.c_str() + name.size() + 1, pending);
    static const bool installed = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
    static_cast<void>(installed);
    armed = true;
}

void keepOnInterrupt() {
    armed = false;
}

#else

namespace {

// Only what a signal handler may touch: a fixed buffer and a flag.
char pending[4096];
volatile std::sig_atomic_t armed = 0;

extern "C" void onInterrupt(int signal) {
    if (armed) {
        ::unlink(pending);
    }
    // The handler was reset on entry: raised again, the signal ends the
    // program once this returns.
    ::raise(signal);
}

void installHandlers() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction handler {};
        handler.sa_handler = onInterrupt;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &handler, nullptr);
    }
}

} // namespace

void removeOnInterrupt(const std::filesystem::path& path) {
    const std::string& name = path.native();
    armed = 0;
    if (name.size() >= sizeof pending) {
        return;
    }
    std::memcpy(pending, name.c_str(), name.size() + 1);
    static const bool installed = (installHandlers(), true);
    static_cast<void>(installed);
    armed = 1;
}

void keepOnInterrupt() {
    armed = 0;
}

#endif

} // namespace maillor
