#include "table/interrupted.h"

#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <unistd.h>
#endif

namespace maillor {

#ifdef _WIN32

// Windows ends a console program on Ctrl+C while its files are still open,
// so the temporary file cannot be removed from the console's handler.
void removeOnInterrupt(const std::filesystem::path&) {}
void keepOnInterrupt() {}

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
