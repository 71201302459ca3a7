#pragma once
// The one message pump of the program: its own loop and the notice's wait
// dispatch each message the same way.

#include <windows.h>

namespace maillor::win32 {

// Tab, the arrows and Enter go through the dialog keys of the message's
// top-level window, F1 to its WM_HELP; every other message to its window
// procedure.
void dispatch(MSG& message);

// Runs until WM_QUIT; returns its exit code.
int runMessageLoop();

} // namespace maillor::win32
