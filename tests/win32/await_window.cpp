// Waits for a shown top-level window whose title holds a text, prints its
// title (and, for a message box, its message) and closes it: proof under
// wine that a program started from a shortcut opened its window, or that
// maillor.exe answered in a box.
//   await_window.exe TEXT SECONDS   exits 0 when found and closed, 1 if not

#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>

namespace {

struct Search {
    const wchar_t* text;
    HWND found = nullptr;
};

BOOL CALLBACK look(HWND hwnd, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t title[256] = {};
    GetWindowTextW(hwnd, title, 256);
    if (IsWindowVisible(hwnd) && std::wcsstr(title, search->text)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3)
        return 2;
    Search search{argv[1]};
    const long tenths = std::wcstol(argv[2], nullptr, 10) * 10;
    for (long i = 0; i < tenths && !search.found; ++i) {
        EnumWindows(look, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found)
        return 1;
    wchar_t title[256] = {};
    GetWindowTextW(search.found, title, 256);
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    // A message box holds its text in the static control 0xFFFF.
    if (HWND message = GetDlgItem(search.found, 0xFFFF)) {
        wchar_t text[2048] = {};
        GetWindowTextW(message, text, 2048);
        char text8[4096] = {};
        WideCharToMultiByte(CP_UTF8, 0, text, -1, text8, sizeof text8, nullptr, nullptr);
        std::printf("%s\n", text8);
    }
    DWORD process = 0;
    GetWindowThreadProcessId(search.found, &process);
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    // The program ends with its window.
    if (HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process)) {
        const DWORD waited = WaitForSingleObject(handle, 10000);
        CloseHandle(handle);
        return waited == WAIT_OBJECT_0 ? 0 : 1;
    }
    return 0;
}
