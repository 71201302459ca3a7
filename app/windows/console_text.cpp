// SPDX-License-Identifier: MIT

#include "console_text.h"

#include <cstdint>

namespace maillor::windows {

namespace {

// 0x80 to 0x9F of Windows-1252; its five unused bytes map to themselves, as
// Windows maps them.
constexpr char16_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void put1252(unsigned char byte, std::wstring& out) {
    out += static_cast<wchar_t>(byte >= 0x80 && byte < 0xA0 ? kHigh1252[byte - 0x80] : byte);
}

void putCodePoint(std::uint32_t c, std::wstring& out) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
}

// The length of the UTF-8 sequence a lead byte starts, 0 for no lead byte.
int sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point of a whole sequence, or 0 when it is not well formed
// (a bad continuation, an overlong form, a surrogate, beyond U+10FFFF).
std::uint32_t codePoint(const unsigned char* s, int length) {
    std::uint32_t c = s[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (s[i] & 0x3F);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return c;
}

} // namespace

void ConsoleText::decode(std::string_view bytes, std::wstring& out) {
    pending_.append(bytes);
    if (start_ == Start::Unknown) {
        const auto* s = reinterpret_cast<const unsigned char*>(pending_.data());
        if (pending_.empty() || (pending_.size() == 1 && (s[0] == 0xFF || s[0] == 0xFE)))
            return; // a mark may still be coming
        if (s[0] == 0xFF && s[1] == 0xFE)
            start_ = Start::Little;
        else if (s[0] == 0xFE && s[1] == 0xFF)
            start_ = Start::Big;
        else
            start_ = Start::Bytes;
        // The mark itself is no text.
        if (start_ != Start::Bytes)
            pending_.erase(0, 2);
    }
    if (start_ == Start::Bytes)
        decodeBytes(out);
    else
        decodeUtf16(out, false);
}

// Whole code units; a unit that may start a pair waits for its second half.
void ConsoleText::decodeUtf16(std::wstring& out, bool atEnd) {
    const auto* s = reinterpret_cast<const unsigned char*>(pending_.data());
    const std::size_t size = pending_.size();
    const int high = start_ == Start::Little ? 1 : 0;
    std::size_t i = 0;
    for (; i + 1 < size; i += 2) {
        const auto unit = static_cast<wchar_t>((s[i + high] << 8) | s[i + 1 - high]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 >= size && !atEnd)
            break;
        out += unit;
    }
    pending_.erase(0, i);
}

void ConsoleText::decodeBytes(std::wstring& out) {
    const auto* s = reinterpret_cast<const unsigned char*>(pending_.data());
    const std::size_t size = pending_.size();
    std::size_t i = 0;
    while (i < size) {
        if (s[i] < 0x80) {
            out += static_cast<wchar_t>(s[i++]);
            continue;
        }
        const int length = sequenceLength(s[i]);
        if (length == 0) {
            put1252(s[i++], out);
            continue;
        }
        if (i + static_cast<std::size_t>(length) > size) {
            // Wait only while what there is could still begin a sequence.
            bool couldGrow = true;
            for (std::size_t k = i + 1; k < size; ++k)
                couldGrow = couldGrow && (s[k] & 0xC0) == 0x80;
            if (couldGrow)
                break;
            put1252(s[i++], out);
            continue;
        }
        if (const std::uint32_t c = codePoint(s + i, length)) {
            putCodePoint(c, out);
            i += static_cast<std::size_t>(length);
        } else {
            put1252(s[i++], out);
        }
    }
    pending_.erase(0, i);
}

void ConsoleText::finish(std::wstring& out) {
    if (start_ == Start::Little || start_ == Start::Big) {
        // A half pair left alone is shown as it is, an odd last byte as
        // what cannot be read.
        const bool odd = pending_.size() % 2 != 0;
        decodeUtf16(out, true);
        pending_.clear();
        if (odd)
            out += L'\uFFFD';
        return;
    }
    for (const char byte : pending_)
        put1252(static_cast<unsigned char>(byte), out);
    pending_.clear();
}

} // namespace maillor::windows
