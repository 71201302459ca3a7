// SPDX-License-Identifier: MIT
// A stream buffer that shows UTF-8 text in a Windows console with
// WriteConsoleW, so that accents read right under any console code page
// (850 in a French console, 1252, 65001).

#pragma once

#include "console_text.h"

#include <array>
#include <memory>
#include <streambuf>
#include <windows.h>

namespace maillor::windows {

class ConsoleBuffer : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console);
    ~ConsoleBuffer() override;

    // A buffer for the standard handle (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE)
    // when it is a console; nothing when it is redirected to a file or a pipe.
    static std::unique_ptr<ConsoleBuffer> forHandle(DWORD standardHandle);

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool write(const std::wstring& text);

    HANDLE console_;
    ConsoleText text_;
    std::array<char, 4096> bytes_{};
    bool failed_ = false;
};

} // namespace maillor::windows
