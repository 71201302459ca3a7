// SPDX-License-Identifier: MIT
// maillor.com, the console companion of maillor.exe: typed at a command
// prompt or in PowerShell, "maillor" finds maillor.com first, so that
// "maillor convert ..." converts a table in the console while the menu entry
// and a double click run the window. Any other use starts the window.

#include "console_stream.h"
#include "options.h"
#include "table/convert_command.h"

#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

// maillor.exe beside this program, with no arguments.
int startWindow() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    path.replace(path.size() - 4, 4, L".exe");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::cerr << "maillor : la fenêtre n'a pas pu être ouverte (" << utf8(path.c_str())
                  << " introuvable ?)\n";
        return 2;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Tables pass through byte for byte: no CR added before LF, no ^Z read as the end.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::ios::sync_with_stdio(false);

    const std::unique_ptr<maillor::windows::ConsoleBuffer> consoleOut =
        maillor::windows::ConsoleBuffer::forHandle(STD_OUTPUT_HANDLE);
    const std::unique_ptr<maillor::windows::ConsoleBuffer> consoleErr =
        maillor::windows::ConsoleBuffer::forHandle(STD_ERROR_HANDLE);
    std::ostream out(consoleOut ? consoleOut.get() : std::cout.rdbuf());
    std::ostream err(consoleErr ? consoleErr.get() : std::cerr.rdbuf());

    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i)
        words.push_back(utf8(argv[i]));
    const std::vector<std::string_view> args(words.begin(), words.end());

    int status = 0;
    if (!args.empty() && args[0] == "convert") {
        status = maillor::runConvert(args, std::cin, out, err);
    } else if (const auto answer = maillor::windows::answerOptions(args, MAILLOR_VERSION)) {
        out << answer->out;
        err << answer->err;
        status = answer->status;
    } else {
        status = startWindow();
    }
    out.flush();
    err.flush();
    return status;
}
