#include "convert/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// 0.D x 10^scale at once where D, read as a whole number, and the power of
// ten it then takes are both exact doubles: one multiplication or division
// of exact operands is correctly rounded. Gives false otherwise.
bool exactlyRead(const char* digits, std::size_t kept, bool sticky, std::int64_t scale,
                 double& magnitude) {
    if (sticky || kept > 16) {
        return false;
    }
    std::uint64_t whole = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        whole = whole * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    }
    const std::int64_t power = scale - static_cast<std::int64_t>(kept);
    if (whole > (std::uint64_t{1} << 53) || power < -22 || power > 22) {
        return false;
    }
    const double exact = static_cast<double>(whole);
    const double ten = kExactPowers[static_cast<std::size_t>(power < 0 ? -power : power)];
    magnitude = power < 0 ? exact / ten : exact * ten;
    return true;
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
    if (exactlyRead(digits.data(), kept, sticky, scale, magnitude)) {
        // done: the usual short numbers
    } else if (scale > 310) {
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

// The exact product of two 64-bit numbers, as its high and low halves.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFFu;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t ll = aLow * bLow;
    const std::uint64_t lh = aLow * bHigh;
    const std::uint64_t hl = aHigh * bLow;
    const std::uint64_t hh = aHigh * bHigh;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// Bits [from, from + 64) of w, from in [1, 127).
std::uint64_t bitsFrom(const Wide& w, int from) {
    if (from >= 64) {
        return w.high >> (from - 64);
    }
    return (w.low >> from) | (w.high << (64 - from));
}

bool bit(const Wide& w, int at) {
    return ((at >= 64 ? w.high >> (at - 64) : w.low >> at) & 1u) != 0;
}

// Is any of the bits below 'below' set, below in [0, 127)?
bool anyBelow(const Wide& w, int below) {
    if (below <= 64) {
        return below == 64 ? w.low != 0 : (w.low & ((std::uint64_t{1} << below) - 1)) != 0;
    }
    return w.low != 0 || (w.high & ((std::uint64_t{1} << (below - 64)) - 1)) != 0;
}

constexpr std::array<std::uint64_t, 20> kPowersOfTen = {
    1u,
    10u,
    100u,
    1000u,
    10000u,
    100000u,
    1000000u,
    10000000u,
    100000000u,
    1000000000u,
    10000000000u,
    100000000000u,
    1000000000000u,
    10000000000000u,
    100000000000000u,
    1000000000000000u,
    10000000000000000u,
    100000000000000000u,
    1000000000000000000u,
    10000000000000000000u,
};

// A magnitude rounded to 15 significant digits: digits x 10^(exponent - 14),
// digits in [10^14, 10^15).
struct Digits15 {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// The 15 digits of the magnitudes that coordinates take, from integers alone:
// a in [1e-4, 1e15) is m x 2^-s exactly, with m below 2^53 and s in [3, 66],
// so a x 10^q for q <= 19 is the 117-bit m x 10^q shifted right by s, and
// its rounding (half to even, as std::to_chars rounds) is read from the
// bits shifted out. Gives false outside that range.
bool exactDigits15(double a, Digits15& out) {
    if (!(a >= 1e-4 && a < 1e15)) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & 0xFFFFFFFFFFFFFu) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased; // a = m x 2^-shift
    const int log2 = biased - 1023;  // 2^log2 <= a < 2^(log2 + 1)
    // floor(log2 x log10(2)): the power of ten of the first digit, or one less.
    int e = (log2 * 78913) >> 18;
    std::uint64_t digits = 0;
    for (;;) {
        const Wide scaled = multiply(m, kPowersOfTen[static_cast<std::size_t>(14 - e)]);
        digits = bitsFrom(scaled, shift);
        if (digits >= kPowersOfTen[15]) {
            ++e; // the guess was one short
            continue;
        }
        if (bit(scaled, shift - 1) && (anyBelow(scaled, shift - 1) || (digits & 1u) != 0)) {
            ++digits;
        }
        break;
    }
    if (digits == kPowersOfTen[15]) {
        digits = kPowersOfTen[14];
        ++e;
    }
    out.digits = digits;
    out.exponent = e;
    return true;
}

// Two digits at a time, from the last place back to the first, v having at
// most last - first + 1 digits.
void spellDigits(char* at, std::uint32_t v, int last, int first) {
    int i = last;
    for (; i > first; i -= 2) {
        const std::size_t pair = 2 * (v % 100);
        v /= 100;
        at[i] = kDigitPairs[pair + 1];
        at[i - 1] = kDigitPairs[pair];
    }
    if (i == first) {
        at[i] = static_cast<char>('0' + v);
    }
}

Decimal15 toDecimal15(double value) {
    Decimal15 d;
    if (Digits15 x; exactDigits15(std::fabs(value), x)) {
        d.negative = std::signbit(value);
        d.exponent = x.exponent;
        d.count = 15;
        // The seven high digits and the eight low ones apart, in 32 bits each.
        spellDigits(d.digits.data(), static_cast<std::uint32_t>(x.digits % 100000000u), 14, 7);
        spellDigits(d.digits.data(), static_cast<std::uint32_t>(x.digits / 100000000u), 6, 0);
        return d;
    }
    std::array<char, 32> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    const char* p = buffer.data();
    const char* const end = written.ptr;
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
    // Plain loops: these runs are a few bytes long, shorter than a call to
    // memmove is worth.
    void put(char c) { *at_++ = c; }
    void put(std::string_view s) {
        for (const char c : s) {
            *at_++ = c;
        }
    }
    void put(const Decimal15& d, int from, int to) {
        for (int i = from; i < to; ++i) {
            *at_++ = d.digits[static_cast<std::size_t>(i)];
        }
    }
    void zeros(int n) {
        for (int i = 0; i < n; ++i) {
            *at_++ = '0';
        }
    }
    // v in digits, places of them, with leading zeros; v below 10^places <= 10^8.
    void digits(std::uint32_t v, int places) {
        spellDigits(at_, v, places - 1, 0);
        at_ += places;
    }
    void number(std::uint64_t v) {
        if (v >= kPowersOfTen[8]) {
            number(v / kPowersOfTen[8]);
            digits(static_cast<std::uint32_t>(v % kPowersOfTen[8]), 8);
            return;
        }
        int places = 1;
        while (places < 8 && v >= kPowersOfTen[static_cast<std::size_t>(places)]) {
            ++places;
        }
        digits(static_cast<std::uint32_t>(v), places);
    }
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

// v / 10^n for n in [0, 10], each divisor a constant, which the compiler
// turns into a multiplication: a division by a variable costs more than the
// rest of the writing.
std::uint64_t byPowerOfTen(std::uint64_t v, int n) {
    switch (n) {
    case 0:
        return v;
    case 1:
        return v / kPowersOfTen[1];
    case 2:
        return v / kPowersOfTen[2];
    case 3:
        return v / kPowersOfTen[3];
    case 4:
        return v / kPowersOfTen[4];
    case 5:
        return v / kPowersOfTen[5];
    case 6:
        return v / kPowersOfTen[6];
    case 7:
        return v / kPowersOfTen[7];
    case 8:
        return v / kPowersOfTen[8];
    case 9:
        return v / kPowersOfTen[9];
    default:
        return v / kPowersOfTen[10];
    }
}

// The result format of what exactDigits15 gives, up to 10^15, in integers:
// the 15 digits rounded half up to eight decimals, then the integer part and
// the fraction without its trailing zeros. The magnitude is at least 1e-4,
// so it never rounds to zero.
void writeResultExactly(Writer& w, const Digits15& x, bool negative, std::string_view separator) {
    const int e = x.exponent; // in [-4, 14]
    std::uint64_t integer = 0;
    std::uint64_t fraction = 0; // in units of 10^-8
    if (e <= 5) {
        const int cut = 6 - e;
        const std::uint64_t rounded =
            byPowerOfTen(x.digits + kPowersOfTen[static_cast<std::size_t>(cut)] / 2, cut);
        integer = rounded / kPowersOfTen[8];
        fraction = rounded % kPowersOfTen[8];
    } else {
        const int cut = 14 - e;
        integer = byPowerOfTen(x.digits, cut);
        fraction = (x.digits - integer * kPowersOfTen[static_cast<std::size_t>(cut)]) *
                   kPowersOfTen[static_cast<std::size_t>(e - 6)];
    }
    if (negative) {
        w.put('-');
    }
    w.number(integer);
    w.put(separator);
    if (fraction != 0) {
        int places = 8;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        w.digits(static_cast<std::uint32_t>(fraction), places);
    }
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

std::string withDotMark(std::string_view text, std::string_view separator) {
    std::string dotted;
    if (separator.empty()) {
        return dotted.assign(text);
    }
    // One pass: a text full of marks costs its length, not its length squared.
    dotted.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, from)) {
        dotted.append(text, from, at - from);
        dotted += '.';
        from = at + separator.size();
    }
    dotted.append(text, from);
    return dotted;
}

double CvDec(std::string_view text, std::string_view separator) {
    if (separator.empty() || separator == "." || separator == "," ||
        text.find(separator) == std::string_view::npos) {
        return CvDec(text);
    }
    return CvDec(withDotMark(text, separator));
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
    if (Digits15 x; exactDigits15(std::fabs(value), x) && x.exponent <= 14) {
        writeResultExactly(w, x, std::signbit(value), separator);
        return w.length();
    }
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

bool roundedToDecimals(double value, int decimals, std::uint64_t& scaled) {
    const double a = std::fabs(value);
    if (!(a < 1e10) || decimals < 0 || decimals > 8) {
        return false;
    }
    if (a == 0) {
        scaled = 0;
        return true;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const int shift = 1075 - biased; // a = m x 2^-shift, and shift >= 19 below 10^10
    if (biased == 0 || shift > 126) {
        return false; // subnormal, or so small that the bits below need more room
    }
    const std::uint64_t m = (bits & 0xFFFFFFFFFFFFFu) | (std::uint64_t{1} << 52);
    // Below 2^80: exact, and its whole part below 10^18.
    const Wide product = multiply(m, kPowersOfTen[static_cast<std::size_t>(decimals)]);
    std::uint64_t whole = bitsFrom(product, shift);
    if (bit(product, shift - 1) && (anyBelow(product, shift - 1) || (whole & 1u) != 0)) {
        ++whole;
    }
    scaled = whole;
    return true;
}

namespace {

// The whole number of 10^-8 that the result format of a in [2^-12, 1000)
// writes, found without its 15 digits where they cannot matter: a x 10^8 is
// exact in 128 bits, and the 15 digits move a by less than 0.0005 of 10^-8
// there, so a fraction of a x 10^8 farther than 1/1024 from one half rounds
// as theirs does. False near the half, where they decide.
bool roundedFarFromHalf(double a, std::uint64_t& rounded) {
    if (!(a >= 0x1p-12 && a < 1000)) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int shift = 1075 - static_cast<int>(bits >> 52); // in [43, 64] here
    const std::uint64_t m = (bits & 0xFFFFFFFFFFFFFu) | (std::uint64_t{1} << 52);
    const Wide product = multiply(m, kPowersOfTen[8]);
    const std::uint64_t fraction =
        shift == 64 ? product.low : product.low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t margin = std::uint64_t{1} << (shift - 10);
    if (fraction > half - margin && fraction < half + margin) {
        return false;
    }
    rounded = bitsFrom(product, shift) + (fraction > half ? 1 : 0);
    return true;
}

} // namespace

double resultFormatValue(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    if (std::uint64_t rounded = 0; roundedFarFromHalf(std::fabs(value), rounded)) {
        const double magnitude = static_cast<double>(rounded) / kExactPowers[8];
        return std::signbit(value) ? -magnitude : magnitude;
    }
    // The text is the whole number of these 15 digits rounded to eight
    // decimals, or the digits themselves from 10^6 on, over a power of ten:
    // both exact doubles, so one division reads it as the text would read,
    // correctly rounded.
    if (Digits15 x; exactDigits15(std::fabs(value), x) && x.exponent <= 14) {
        const int e = x.exponent;
        double magnitude = 0;
        if (e <= 5) {
            const int cut = 6 - e;
            const std::uint64_t rounded =
                byPowerOfTen(x.digits + kPowersOfTen[static_cast<std::size_t>(cut)] / 2, cut);
            magnitude = static_cast<double>(rounded) / kExactPowers[8];
        } else {
            magnitude =
                static_cast<double>(x.digits) / kExactPowers[static_cast<std::size_t>(14 - e)];
        }
        return std::signbit(value) ? -magnitude : magnitude;
    }
    std::array<char, resultFormatRoom(".")> text;
    return CvDec(std::string_view(text.data(), writeResultFormat(text, value, ".")));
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
