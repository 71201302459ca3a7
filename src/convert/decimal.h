#pragma once
// Reading and writing the decimal text of the coordinate fields.
// Pure standard library: the locale's decimal separator is always passed in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace maillor {

// Value of the number at the start of user text. Commas count as the decimal
// point; blanks, tabs and line feeds are skipped wherever they stand; an
// optional sign, digits with one point, an optional E exponent. Text without a
// digit reads as 0. Carriage returns count as blanks. Correctly rounded, and
// never fails: a magnitude beyond a double gives +-infinity, which callers
// must test with std::isfinite before using the value; one below the smallest
// subnormal gives +-0.
double CvDec(std::string_view text);

// CvDec of text written in the user's locale: a decimal mark other than a dot
// or a comma (the Arabic "٫") also counts as the point, so that what the
// window wrote in that locale reads back. With "." or "," it is CvDec itself.
double CvDec(std::string_view text, std::string_view separator);

// text with every separator written as a dot.
std::string withDotMark(std::string_view text, std::string_view separator);

// The same reader with "." as the only decimal separator: a comma ends the number.
double readNumberDot(std::string_view text);

// Every comma replaced by a dot, nothing else changed.
std::string CvDecUS(std::string_view text);

// Plain text of a number: rounded to 15 significant digits, no trailing zeros,
// no separator when no fraction digit remains, "-" for negatives, no grouping,
// exponent form only for very large or very small magnitudes.
// Precondition: value is finite (an empty text is returned otherwise).
std::string plainText(double value, std::string_view separator);

// The result format "#0.########": at least one integer digit, at most eight
// decimals rounded half away from zero (on the value as written to 15
// significant digits), trailing zeros dropped, the separator always written:
// 90 -> "90." Precondition: value is finite (an empty text is returned otherwise).
std::string resultFormat(double value, std::string_view separator);

// The same texts written into a caller's buffer, without allocating: each
// returns the length written. Nothing is written, and 0 returned, when the
// value is not finite or the buffer is shorter than the room below.

// Room for the longest plain text, "-1.79769313486231E+308".
constexpr std::size_t plainTextRoom(std::string_view separator) {
    return 21 + separator.size();
}
std::size_t writePlainText(std::span<char> out, double value, std::string_view separator);

// Room for the longest result, the 309 integer digits of the largest double
// with its sign and separator.
constexpr std::size_t resultFormatRoom(std::string_view separator) {
    return 310 + separator.size();
}
std::size_t writeResultFormat(std::span<char> out, double value, std::string_view separator);

// "00" to "99", so that the writers spell two digits by one lookup.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// |value| x 10^decimals rounded to a whole number as printf's "%.*f" rounds
// the binary value (to the nearest, halves to even), for decimals in [0, 8]
// and |value| below 10^10: true, with that number in scaled. False for any
// other value, which the caller writes by the standard library.
bool roundedToDecimals(double value, int decimals, std::uint64_t& scaled);

// The value that the result format of value reads back as (with either mark),
// found without writing the text. Precondition: value is finite (0 otherwise).
double resultFormatValue(double value);

} // namespace maillor
