// Maillor for Windows: one window; it keeps nothing between runs. --help and
// --version answer in a message box, since a window program has no console
// (maillor.com answers them in the console).

#include "options.h"
#include "win32/messages.h"
#include "win32/win32_services.h"
#include "win32/win32_window.h"

#include <commctrl.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string utf8(std::wstring_view text) {
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring wide(std::string_view text) {
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), size);
    return out;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int show) {
    const std::vector<std::string> words = maillor::windows::splitCommandLine(utf8(commandLine));
    const std::vector<std::string_view> args(words.begin(), words.end());
    if (!args.empty() && args[0] == "convert") {
        MessageBoxW(nullptr,
                    L"maillor convert s'utilise dans une invite de commandes ou PowerShell :\n"
                    L"maillor convert --help",
                    L"Maillor", MB_OK | MB_ICONINFORMATION);
        return 2;
    }
    if (const auto answer = maillor::windows::answerOptions(args, MAILLOR_VERSION)) {
        const UINT icon = answer->status == 0 ? MB_ICONINFORMATION : MB_ICONERROR;
        MessageBoxW(nullptr, wide(answer->out + answer->err).c_str(), L"Maillor", MB_OK | icon);
        return answer->status;
    }

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    maillor::win32::Win32Services services;
    maillor::win32::Win32Window window(services);
    window.show(show);
    return maillor::win32::runMessageLoop();
}
