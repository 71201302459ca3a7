#pragma once
// The services of the running program, on Windows itself.

#include "window/services.h"

#include <windows.h>

namespace maillor::win32 {

// A library of the system, loaded from the system folder only: by its bare
// name, a file of that name beside the program (in a downloads folder, say)
// would be loaded first and run. Null when it is missing.
HMODULE systemLibrary(const wchar_t* name);

class Win32Services final : public Services {
  public:
    Win32Services() = default;
    ~Win32Services() override;
    Win32Services(const Win32Services&) = delete;
    Win32Services& operator=(const Win32Services&) = delete;

    void clearClipboard() override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void beep() override { MessageBeep(MB_OK); }
    void messageBox(const std::string& text) override;
    void processEvents() override;
    double timeOfDay() override {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
    }
    std::string decimalSeparator() override;
    bool openUrl(const std::string& address) override;
    bool internetConnected() override;
    bool offline() override;

  private:
    bool openClipboard();
    // Owns what is put on the clipboard: with no owner, SetClipboardData may fail.
    HWND owner_ = nullptr;
    bool comStarted_ = false; // COM is started for the shell at its first use
};

} // namespace maillor::win32
