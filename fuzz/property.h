#pragma once
// What the fuzz targets share. A broken property aborts with a line that
// names it, so libFuzzer keeps the input that broke it as a crash file.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace maillor::fuzz {

[[noreturn]] inline void broken(const char* property, const std::string& detail) {
    std::fprintf(stderr, "property broken: %s\n  %s\n", property, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void expect(bool holds, const char* property, const std::string& detail = {}) {
    if (!holds) {
        broken(property, detail);
    }
}

inline std::string shown(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The text between quotes, with bytes outside printable ASCII escaped.
inline std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        }
    }
    out += text.size() > 200 ? "\"..." : "\"";
    return out;
}

// "inf" or "nan" in any case: what a double written without care turns into.
inline bool namesNonFinite(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        char word[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const char c = text[i + k];
            word[k] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        const std::string_view w(word, 3);
        if (w == "inf" || w == "nan") {
            return true;
        }
    }
    return false;
}

// How far a value may move when written to 15 significant digits and read
// back: half a unit of the 15th digit, one rounding to a double, and the
// coarser steps of the subnormals.
inline double fifteenDigitSlack(double value) {
    return std::fabs(value) * 6e-15 + std::numeric_limits<double>::denorm_min();
}

} // namespace maillor::fuzz
