// The decimal reader of the fields and the two number writers. Any text reads
// as a number or as an infinity, never as NaN; whatever a writer writes has
// the form of a number, never "inf" or "nan", and reads back to within the
// precision written: 15 significant digits, or eight decimals.

#include "convert/decimal.h"
#include "property.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using namespace maillor;
using namespace maillor::fuzz;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitsAt(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    return pos - start;
}

// [-]digits[sep digits][E(+|-)dd...], no trailing zero after the separator.
bool plainShape(std::string_view text, std::string_view separator) {
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') {
        ++pos;
    }
    if (digitsAt(text, pos) == 0) {
        return false;
    }
    if (text.substr(pos).starts_with(separator)) {
        pos += separator.size();
        if (digitsAt(text, pos) == 0 || text[pos - 1] == '0') {
            return false;
        }
    }
    if (pos < text.size() && text[pos] == 'E') {
        ++pos;
        if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) {
            return false;
        }
        ++pos;
        if (digitsAt(text, pos) < 2) {
            return false;
        }
    }
    return pos == text.size();
}

// [-]digits sep [up to eight digits], no trailing zero, no "-" before a zero.
bool resultShape(std::string_view text, std::string_view separator) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++pos;
    }
    const std::size_t integerStart = pos;
    if (digitsAt(text, pos) == 0) {
        return false;
    }
    const std::string_view integerDigits = text.substr(integerStart, pos - integerStart);
    if (!text.substr(pos).starts_with(separator)) {
        return false;
    }
    pos += separator.size();
    const std::size_t fraction = digitsAt(text, pos);
    if (pos != text.size() || fraction > 8 || (fraction > 0 && text[pos - 1] == '0')) {
        return false;
    }
    const bool zero = fraction == 0 && integerDigits.find_first_not_of('0') == std::string::npos;
    return !(negative && zero);
}

void checkWriters(double value, std::string_view separator) {
    const std::string plain = plainText(value, separator);
    const std::string detail = "value " + shown(value) + ", written " + quoted(plain);
    expect(!namesNonFinite(plain), "plain text never names inf or nan", detail);
    expect(plainShape(plain, separator), "plain text has the form of a number", detail);
    const double plainBack = CvDec(plain);
    expect(std::isfinite(plainBack), "plain text reads back finite", detail);
    expect(std::fabs(plainBack - value) <= fifteenDigitSlack(value),
           "plain text reads back to 15 significant digits", detail + ", read " + shown(plainBack));

    const std::string result = resultFormat(value, separator);
    const std::string resultDetail = "value " + shown(value) + ", written " + quoted(result);
    expect(!namesNonFinite(result), "result never names inf or nan", resultDetail);
    expect(resultShape(result, separator), "result has the form #0.########", resultDetail);
    const double resultBack = CvDec(result);
    expect(std::isfinite(resultBack), "result reads back finite", resultDetail);
    expect(std::fabs(resultBack - value) <= 5e-9 + fifteenDigitSlack(value),
           "result reads back to eight decimals", resultDetail + ", read " + shown(resultBack));
}

void checkValue(double value) {
    if (!std::isfinite(value)) {
        return;
    }
    checkWriters(value, ".");
    checkWriters(value, ",");
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double value = CvDec(text);
    expect(!std::isnan(value), "CvDec never gives NaN", quoted(text));
    const double dotValue = readNumberDot(text);
    expect(!std::isnan(dotValue), "readNumberDot never gives NaN", quoted(text));

    // A comma counts as the point: turning commas into dots first changes nothing.
    const std::string dotted = CvDecUS(text);
    expect(dotted.size() == text.size() && dotted.find(',') == std::string::npos,
           "CvDecUS only turns commas into dots", quoted(text));
    expect(sameBits(readNumberDot(dotted), value), "CvDec reads commas as points",
           quoted(text) + " gives " + shown(value));

    checkValue(value);
    checkValue(dotValue);
    // The first eight bytes as a double reach every magnitude, subnormals included.
    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkValue(bits);
    }
    return 0;
}
