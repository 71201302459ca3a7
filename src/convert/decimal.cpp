#include "convert/decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace maillor {

namespace {

// Enough significant digits to decide the rounding of any double: a halfway
// point between two doubles never needs more than 767. Digits past this cut
// only matter as "something non-zero follows", kept as one sticky digit.
constexpr std::size_t kKeptDigits = 800;

// Decimal exponents are clamped here while they are read: any value this far
// out is already decided as infinity or zero, and the clamp keeps the
// arithmetic on them far from overflow.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000'000;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::int64_t clampedStep(std::int64_t v, int step) {
    if (step > 0 && v < kExponentClamp) {
        return v + 1;
    }
    if (step < 0 && v > -kExponentClamp) {
        return v - 1;
    }
    return v;
}

// One pass over the text with a bounded buffer, so a text of any length is
// read in linear time. The value read is 0.D x 10^(point + exponent), where D
// holds the significant digits.
double readNumber(std::string_view text, bool commaIsPoint) {
    enum class State { Start, Integer, Fraction, ExponentStart, ExponentDigits };

    // Left uninitialised: only what is written is read, and clearing it would
    // cost more than reading a short number.
    std::array<char, kKeptDigits> digits;
    std::size_t kept = 0;
    bool sticky = false;
    bool negative = false;
    bool anyDigit = false;
    bool significant = false;
    std::int64_t point = 0;
    // The exponent only counts once a digit follows the E: "2031E" is 2031.
    bool exponentNegative = false;
    bool exponentSigned = false;
    bool exponentDigit = false;
    std::int64_t exponent = 0;

    auto keepDigit = [&](char c) {
        if (kept < kKeptDigits) {
            digits[kept++] = c;
        } else if (c != '0') {
            sticky = true;
        }
    };

    State state = State::Start;
    bool signSeen = false;
    bool done = false;
    for (std::size_t i = 0; i < text.size() && !done; ++i) {
        char c = text[i];
        if (isBlank(c)) {
            continue;
        }
        if (c == ',' && commaIsPoint) {
            c = '.';
        }
        switch (state) {
        case State::Start:
            if ((c == '+' || c == '-') && !signSeen) {
                signSeen = true;
                negative = c == '-';
                break;
            }
            state = State::Integer;
            [[fallthrough]];
        case State::Integer:
            if (isDigit(c)) {
                anyDigit = true;
                if (c != '0' || significant) {
                    significant = true;
                    point = clampedStep(point, 1);
                    keepDigit(c);
                }
            } else if (c == '.') {
                state = State::Fraction;
            } else if ((c == 'e' || c == 'E') && anyDigit) {
                state = State::ExponentStart;
            } else {
                done = true;
            }
            break;
        case State::Fraction:
            if (isDigit(c)) {
                anyDigit = true;
                if (c != '0' || significant) {
                    significant = true;
                    keepDigit(c);
                } else {
                    point = clampedStep(point, -1);
                }
            } else if ((c == 'e' || c == 'E') && anyDigit) {
                state = State::ExponentStart;
            } else {
                done = true;
            }
            break;
        case State::ExponentStart:
            if ((c == '+' || c == '-') && !exponentSigned) {
                exponentSigned = true;
                exponentNegative = c == '-';
                break;
            }
            state = State::ExponentDigits;
            [[fallthrough]];
        case State::ExponentDigits:
            if (isDigit(c)) {
                exponentDigit = true;
                if (exponent < kExponentClamp) {
                    exponent = exponent * 10 + (c - '0');
                }
            } else {
                done = true;
            }
            break;
        }
    }

    if (!anyDigit) {
        return 0.0;
    }
    if (!significant) {
        return negative ? -0.0 : 0.0;
    }
    std::int64_t scale = point;
    if (exponentDigit) {
        scale += exponentNegative ? -exponent : exponent;
    }

    // The value lies in [10^(scale-1), 10^scale).
    double magnitude = 0.0;
    if (scale > 310) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (scale < -330) {
        magnitude = 0.0;
    } else {
        // "0.D" followed by the power of ten.
        std::array<char, kKeptDigits + 40> buffer; // only what is written is read
        std::size_t n = 0;
        buffer[n++] = '0';
        buffer[n++] = '.';
        for (std::size_t i = 0; i < kept; ++i) {
            buffer[n++] = digits[i];
        }
        if (sticky) {
            buffer[n++] = '1';
        }
        buffer[n++] = 'e';
        const auto written = std::to_chars(buffer.data() + n, buffer.data() + buffer.size(), scale);
        n = static_cast<std::size_t>(written.ptr - buffer.data());
        auto result = std::from_chars(buffer.data(), buffer.data() + n, magnitude);
        if (result.ec == std::errc::result_out_of_range) {
            // The library leaves the value alone on both overflow and
            // underflow; the decimal magnitude tells which one it was.
            magnitude = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    return negative ? -magnitude : magnitude;
}

// The value written to 15 significant digits: the digits without the point,
// and the power of ten of the first one.
struct Decimal15 {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Decimal15 toDecimal15(double value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific, 14);
    (void)ec;
    Decimal15 d;
    const char* p = buffer.data();
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p) {
        if (isDigit(*p)) {
            d.digits.push_back(*p);
        }
    }
    if (p != end) {
        ++p; // 'e'
        if (*p == '+') {
            ++p;
        }
        std::from_chars(p, end, d.exponent);
    }
    // The few largest doubles round up past the largest one, to a text that
    // reads back as infinity: they are written rounded down instead.
    constexpr std::string_view kLargest15 = "179769313486231";
    if (d.exponent == 308 && std::string_view(d.digits) > kLargest15) {
        d.digits = kLargest15;
    }
    return d;
}

// The digits d0 d1 d2 ... of d0.d1d2... x 10^e, cut at the decimal point.
struct AtPoint {
    std::string integer;
    std::string fraction;
};

AtPoint splitAtPoint(const std::string& digits, int e) {
    AtPoint split;
    if (e < 0) {
        split.integer.assign(1, '0');
        split.fraction.assign(static_cast<std::size_t>(-e - 1), '0');
        split.fraction.append(digits);
        return split;
    }
    const std::size_t integerDigits = static_cast<std::size_t>(e) + 1;
    if (digits.size() <= integerDigits) {
        split.integer = digits;
        split.integer.append(integerDigits - digits.size(), '0');
    } else {
        split.integer = digits.substr(0, integerDigits);
        split.fraction = digits.substr(integerDigits);
    }
    return split;
}

void dropTrailingZeros(std::string& s) {
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
}

} // namespace

double CvDec(std::string_view text) {
    return readNumber(text, true);
}

double readNumberDot(std::string_view text) {
    return readNumber(text, false);
}

std::string CvDecUS(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ',') {
            c = '.';
        }
    }
    return out;
}

std::string plainText(double value, std::string_view separator) {
    if (!std::isfinite(value)) {
        return {};
    }
    Decimal15 d = toDecimal15(value);
    dropTrailingZeros(d.digits);
    if (d.digits.empty()) {
        return "0"; // also -0
    }
    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    const int e = d.exponent;
    const int count = static_cast<int>(d.digits.size());
    // The same switch points as printf's %.15g.
    if (e < -4 || e >= 15) {
        out.push_back(d.digits[0]);
        if (count > 1) {
            out.append(separator);
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.push_back(e < 0 ? '-' : '+');
        const int magnitude = e < 0 ? -e : e;
        if (magnitude < 10) {
            out.push_back('0');
        }
        out.append(std::to_string(magnitude));
    } else {
        const AtPoint split = splitAtPoint(d.digits, e);
        out.append(split.integer);
        if (!split.fraction.empty()) {
            out.append(separator);
            out.append(split.fraction);
        }
    }
    return out;
}

std::string resultFormat(double value, std::string_view separator) {
    if (!std::isfinite(value)) {
        return {};
    }
    // Rounding the decimal text rather than the binary value: 0.1 + 0.2 gives
    // 0.3, and 1.000000005 (just under in binary) rounds up like it reads.
    Decimal15 d = toDecimal15(value);
    std::string digits = d.digits;
    int e = d.exponent;

    // Digits with a weight of at least 10^-8.
    const int keep = e + 9;
    if (keep < static_cast<int>(digits.size())) {
        const bool up = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep < 0 ? 0 : keep));
        if (up) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            if (i > 0) {
                ++digits[i - 1];
            } else {
                digits.insert(digits.begin(), '1');
                ++e;
            }
        }
    }

    auto [integerPart, fraction] = splitAtPoint(digits, e);
    dropTrailingZeros(fraction);

    const bool zero = fraction.empty() && integerPart.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (d.negative && !zero) {
        out.push_back('-');
    }
    out.append(zero ? "0" : integerPart);
    out.append(separator);
    out.append(fraction);
    return out;
}

} // namespace maillor
