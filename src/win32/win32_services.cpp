#include "win32/win32_services.h"

#include "win32/messages.h"
#include "win32/text.h"

#include <cstring>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>
#include <wininet.h>

namespace maillor::win32 {

HMODULE systemLibrary(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

namespace {

// A function of a system library loaded at its first use: the shell, COM and
// the internet libraries cost wine a good share of the start-up when loaded
// with the program, and most runs never call them. Null when it is missing.
template <class Fn> Fn* systemFunction(const wchar_t* library, const char* name) {
    HMODULE module = systemLibrary(library);
    if (!module)
        return nullptr;
    return reinterpret_cast<Fn*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

Win32Services::~Win32Services() {
    if (owner_)
        DestroyWindow(owner_);
    if (comStarted_)
        if (auto* end = systemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize"))
            end();
}

// Another program may hold the clipboard for a moment.
bool Win32Services::openClipboard() {
    if (!owner_)
        owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner_))
            return true;
        Sleep(10);
    }
    return false;
}

void Win32Services::clearClipboard() {
    if (!openClipboard())
        return;
    EmptyClipboard();
    CloseClipboard();
}

void Win32Services::setClipboardText(const std::string& text) {
    const std::wstring wideText = wide(text);
    const std::size_t bytes = (wideText.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, wideText.c_str(), bytes);
        GlobalUnlock(memory);
    }
    if (!openClipboard()) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it takes it.
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

std::string Win32Services::clipboardText() {
    if (!openClipboard())
        return {};
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The size bounds the text should it lack its final null.
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < most && chars[length] != L'\0')
                ++length;
            text = utf8({chars, length});
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void Win32Services::messageBox(const std::string& text) {
    MessageBoxW(GetActiveWindow(), wide(text).c_str(), L"Maillor", MB_OK);
}

// Sleeps until a message arrives or a short time passes, then handles every
// pending message: the notice's wait keeps no processor busy.
void Win32Services::processEvents() {
    MsgWaitForMultipleObjectsEx(0, nullptr, 15, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the program's own loop, which ends on it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

std::string Win32Services::decimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1)
        return ".";
    return utf8(separator);
}

// The address is the file the shell opens, as one argument; no command line
// is ever made of it.
bool Win32Services::openUrl(const std::string& address) {
    // The shell's "open" verb may hand the address to COM components.
    if (!comStarted_) {
        if (auto* start = systemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx"))
            comStarted_ =
                SUCCEEDED(start(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
    static auto* const execute =
        systemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (!execute)
        return false;
    const auto result = reinterpret_cast<INT_PTR>(
        execute(nullptr, L"open", wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

bool Win32Services::internetConnected() {
    static auto* const connectedState = systemFunction<decltype(InternetGetConnectedState)>(
        L"wininet.dll", "InternetGetConnectedState");
    DWORD flags = 0;
    return connectedState && connectedState(&flags, 0) != FALSE;
}

// InetIsOffline lives in url.dll, which the import libraries may lack; a
// system without it, or a failed call, counts as offline.
bool Win32Services::offline() {
    using InetIsOfflineFn = BOOL(WINAPI*)(DWORD);
    HMODULE library = systemLibrary(L"url.dll");
    if (!library)
        return true;
    const auto isOffline = reinterpret_cast<InetIsOfflineFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "InetIsOffline")));
    const bool result = isOffline ? isOffline(0) != FALSE : true;
    FreeLibrary(library);
    return result;
}

} // namespace maillor::win32
