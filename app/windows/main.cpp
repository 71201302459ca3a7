// Maillor for Windows: one window; it takes no command line and keeps nothing
// between runs.

#include "win32/messages.h"
#include "win32/win32_services.h"
#include "win32/win32_window.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    maillor::win32::Win32Services services;
    maillor::win32::Win32Window window(services);
    window.show(show);
    return maillor::win32::runMessageLoop();
}
