// SPDX-License-Identifier: MIT

#include "console_stream.h"

#include <string>

namespace maillor::windows {

ConsoleBuffer::ConsoleBuffer(HANDLE console) : console_(console) {
    setp(bytes_.data(), bytes_.data() + bytes_.size());
}

ConsoleBuffer::~ConsoleBuffer() {
    sync();
    std::wstring rest;
    text_.finish(rest);
    write(rest);
}

std::unique_ptr<ConsoleBuffer> ConsoleBuffer::forHandle(DWORD standardHandle) {
    HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return nullptr;
    return std::make_unique<ConsoleBuffer>(handle);
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
    if (sync() != 0)
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int ConsoleBuffer::sync() {
    std::wstring wide;
    text_.decode(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())), wide);
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return write(wide) ? 0 : -1;
}

bool ConsoleBuffer::write(const std::wstring& text) {
    // Consoles take a bounded length per call.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < text.size() && !failed_; at += kPiece) {
        const std::size_t length = std::min(kPiece, text.size() - at);
        DWORD written = 0;
        failed_ = !WriteConsoleW(console_, text.data() + at, static_cast<DWORD>(length), &written,
                                 nullptr);
    }
    return !failed_;
}

} // namespace maillor::windows
