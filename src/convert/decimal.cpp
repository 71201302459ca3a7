#include "convert/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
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
// and the power of ten of the first one. One spare place for a rounding carry.
struct Decimal15 {
    std::array<char, 16> digits;
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

Decimal15 toDecimal15(double value) {
    std::array<char, 32> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    const char* p = buffer.data();
    const char* const end = written.ptr;
    Decimal15 d;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p) {
        if (isDigit(*p)) {
            d.digits[static_cast<std::size_t>(d.count++)] = *p;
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
    if (d.exponent == 308 &&
        std::string_view(d.digits.data(), static_cast<std::size_t>(d.count)) > kLargest15) {
        std::copy(kLargest15.begin(), kLargest15.end(), d.digits.begin());
    }
    return d;
}

void dropTrailingZeros(Decimal15& d) {
    while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') {
        --d.count;
    }
}

// Appends to a caller's buffer that is known to be large enough.
class Writer {
  public:
    explicit Writer(char* out) : begin_(out), at_(out) {}
    void put(char c) { *at_++ = c; }
    void put(std::string_view s) { at_ = std::copy(s.begin(), s.end(), at_); }
    void put(const Decimal15& d, int from, int to) {
        at_ = std::copy(d.digits.begin() + from, d.digits.begin() + to, at_);
    }
    void zeros(int n) { at_ = std::fill_n(at_, n, '0'); }
    std::size_t length() const { return static_cast<std::size_t>(at_ - begin_); }

  private:
    char* begin_;
    char* at_;
};

// The digits of d0.d1d2... x 10^e written in decimal, the separator before
// any fraction digit; integer digits past the kept ones are zeros.
void writeAtPoint(Writer& out, const Decimal15& d, std::string_view separator) {
    const int e = d.exponent;
    if (e < 0) {
        out.put('0');
        if (d.count > 0) {
            out.put(separator);
            out.zeros(-e - 1);
            out.put(d, 0, d.count);
        }
        return;
    }
    const int integerDigits = e + 1;
    if (d.count <= integerDigits) {
        out.put(d, 0, d.count);
        out.zeros(integerDigits - d.count);
        return;
    }
    out.put(d, 0, integerDigits);
    out.put(separator);
    out.put(d, integerDigits, d.count);
}

// Eight decimals at most, halves away from zero, on the 15 digits.
void roundToEightDecimals(Decimal15& d) {
    const int keep = d.exponent + 9; // digits with a weight of at least 10^-8
    if (keep >= d.count) {
        return;
    }
    const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.count = keep < 0 ? 0 : keep;
    if (!up) {
        return;
    }
    int i = d.count;
    while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '9') {
        d.digits[static_cast<std::size_t>(--i)] = '0';
    }
    if (i > 0) {
        ++d.digits[static_cast<std::size_t>(i - 1)];
    } else {
        // Every kept digit was a 9: one more integer digit, a 1.
        d.digits[0] = '1';
        std::fill_n(d.digits.begin() + 1, d.count, '0');
        ++d.count;
        ++d.exponent;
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

std::size_t writePlainText(std::span<char> out, double value, std::string_view separator) {
    if (!std::isfinite(value) || out.size() < plainTextRoom(separator)) {
        return 0;
    }
    Writer w(out.data());
    Decimal15 d = toDecimal15(value);
    dropTrailingZeros(d);
    if (d.count == 0) {
        w.put('0'); // also -0
        return w.length();
    }
    if (d.negative) {
        w.put('-');
    }
    const int e = d.exponent;
    // The same switch points as printf's %.15g.
    if (e < -4 || e >= 15) {
        w.put(d.digits[0]);
        if (d.count > 1) {
            w.put(separator);
            w.put(d, 1, d.count);
        }
        w.put('E');
        w.put(e < 0 ? '-' : '+');
        const int magnitude = e < 0 ? -e : e;
        if (magnitude >= 100) {
            w.put(static_cast<char>('0' + magnitude / 100));
        }
        w.put(static_cast<char>('0' + magnitude / 10 % 10));
        w.put(static_cast<char>('0' + magnitude % 10));
    } else {
        writeAtPoint(w, d, separator);
    }
    return w.length();
}

std::size_t writeResultFormat(std::span<char> out, double value, std::string_view separator) {
    if (!std::isfinite(value) || out.size() < resultFormatRoom(separator)) {
        return 0;
    }
    Writer w(out.data());
    // Rounding the decimal text rather than the binary value: 0.1 + 0.2 gives
    // 0.3, and 1.000000005 (just under in binary) rounds up like it reads.
    Decimal15 d = toDecimal15(value);
    roundToEightDecimals(d);
    dropTrailingZeros(d);
    if (d.count == 0) {
        w.put('0'); // also -0 and what rounds to it
        w.put(separator);
        return w.length();
    }
    if (d.negative) {
        w.put('-');
    }
    writeAtPoint(w, d, separator);
    if (d.exponent + 1 >= d.count) {
        w.put(separator); // no fraction digit, the separator all the same
    }
    return w.length();
}

namespace {

// The std::string forms, over a stack buffer for the usual separators.
template <std::size_t (*write)(std::span<char>, double, std::string_view),
          std::size_t (*room)(std::string_view)>
std::string asString(double value, std::string_view separator) {
    std::array<char, 400> buffer;
    if (room(separator) <= buffer.size()) {
        return std::string(buffer.data(), write(buffer, value, separator));
    }
    std::string out(room(separator), '\0');
    out.resize(write(out, value, separator));
    return out;
}

} // namespace

std::string plainText(double value, std::string_view separator) {
    return asString<writePlainText, plainTextRoom>(value, separator);
}

std::string resultFormat(double value, std::string_view separator) {
    return asString<writeResultFormat, resultFormatRoom>(value, separator);
}

} // namespace maillor
