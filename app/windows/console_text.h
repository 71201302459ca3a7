// SPDX-License-Identifier: MIT
// Bytes meant for a console turned into the UTF-16 that WriteConsoleW shows
// whatever the console's code page. Messages are UTF-8; a table may also hold
// Windows-1252 bytes (a spreadsheet's export), shown as that code page. A
// table read as UTF-16 is written back so, its byte-order mark first: bytes
// that start with a mark are shown as the UTF-16 they are.

#pragma once

#include <string>
#include <string_view>

namespace maillor::windows {

class ConsoleText {
  public:
    // Appends what bytes decode to; an incomplete UTF-8 sequence at the end
    // waits for the next bytes.
    void decode(std::string_view bytes, std::wstring& out);
    // Ends the text: bytes still waiting are shown as Windows-1252.
    void finish(std::wstring& out);

  private:
    enum class Start { Unknown, Bytes, Little, Big };

    void decodeBytes(std::wstring& out);
    void decodeUtf16(std::wstring& out, bool atEnd);

    Start start_ = Start::Unknown;
    std::string pending_;
};

} // namespace maillor::windows
