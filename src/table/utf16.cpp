#include "table/utf16.h"

namespace maillor {

namespace {

unsigned byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

unsigned unitAt(std::string_view raw, std::size_t i, Utf16 order) {
    return order == Utf16::Big ? (byteAt(raw, i) << 8) | byteAt(raw, i + 1)
                               : (byteAt(raw, i + 1) << 8) | byteAt(raw, i);
}

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isHigh(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLow(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

Utf16 utf16Marked(std::string_view bytes) {
    if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xFE) {
        return Utf16::Little;
    }
    if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFE && byteAt(bytes, 1) == 0xFF) {
        return Utf16::Big;
    }
    return Utf16::None;
}

bool looksLikeUnmarkedUtf16(std::string_view bytes) {
    if (bytes.size() < 4) {
        return false;
    }
    auto ascii = [&](std::size_t i) { return byteAt(bytes, i) != 0 && byteAt(bytes, i) < 0x80; };
    auto zero = [&](std::size_t i) { return byteAt(bytes, i) == 0; };
    return (ascii(0) && zero(1) && ascii(2) && zero(3)) ||
           (zero(0) && ascii(1) && zero(2) && ascii(3));
}

std::size_t decodeUtf16(std::string_view raw, Utf16 order, bool atEnd, std::string& out) {
    std::size_t i = 0;
    while (i + 2 <= raw.size()) {
        const unsigned first = unitAt(raw, i, order);
        if (isHigh(first)) {
            if (i + 4 <= raw.size()) {
                const unsigned second = unitAt(raw, i + 2, order);
                if (isLow(second)) {
                    appendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                    i += 4;
                    continue;
                }
            } else if (!atEnd) {
                break; // its pair may come with the next bytes
            }
        }
        appendUtf8(out, first); // a surrogate alone keeps its code
        i += 2;
    }
    return i;
}

void Utf16Writer::unit(unsigned code) {
    const auto high = static_cast<char>(code >> 8);
    const auto low = static_cast<char>(code & 0xFF);
    if (order_ == Utf16::Big) {
        units_.push_back(high);
        units_.push_back(low);
    } else {
        units_.push_back(low);
        units_.push_back(high);
    }
}

// Everything written here came from decodeUtf16 or is ASCII, so it is
// well-formed; a stray byte would still become U+FFFD rather than vanish.
bool Utf16Writer::put(std::string_view utf8) {
    units_.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned lead = byteAt(utf8, i);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > utf8.size()) {
            break;
        }
        unsigned code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = lead < 0x80 || lead >= 0xC0;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned next = byteAt(utf8, i + k);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            unit(0xFFFD);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
        i += length;
    }
    pending_.assign(utf8.substr(i));
    const auto size = static_cast<std::streamsize>(units_.size());
    return target_->sputn(units_.data(), size) == size;
}

std::streamsize Utf16Writer::xsputn(const char* s, std::streamsize n) {
    const std::string_view text(s, static_cast<std::size_t>(n));
    bool written = false;
    if (pending_.empty()) {
        written = put(text);
    } else {
        std::string joined = pending_;
        joined.append(text);
        written = put(joined);
    }
    return written ? n : 0;
}

Utf16Writer::int_type Utf16Writer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

int Utf16Writer::sync() {
    return target_->pubsync();
}

} // namespace maillor
