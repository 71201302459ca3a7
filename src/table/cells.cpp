#include "table/cells.h"

#include "convert/angles.h"
#include "convert/decimal.h"

#include <array>
#include <cmath>

namespace maillor {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWith(std::string_view text, std::size_t at, std::string_view part) {
    return text.substr(at, part.size()) == part;
}

// Length of the blank at text[at], 0 if there is none there.
std::size_t blankAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        return 1;
    }
    for (const std::string_view blank : {"\xC2\xA0", "\xE2\x80\xAF", "\xEF\xBB\xBF"}) {
        if (startsWith(text, at, blank)) {
            return blank.size();
        }
    }
    return 0;
}

// Length of the blank that ends text, 0 if it does not end with one.
std::size_t blankBefore(std::string_view text) {
    const char c = text.back();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        return 1;
    }
    for (const std::string_view blank : {"\xC2\xA0", "\xE2\x80\xAF", "\xEF\xBB\xBF"}) {
        if (text.size() >= blank.size() && text.substr(text.size() - blank.size()) == blank) {
            return blank.size();
        }
    }
    return 0;
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at < text.size() && (n = blankAt(text, at)) != 0) {
        at += n;
    }
    return at;
}

// Length of the number at text[at]: digits with at most one decimal mark, at
// least one digit, then an exponent when allowed; 0 if none. mark receives
// the decimal mark it holds.
std::size_t numberAt(std::string_view text, std::size_t at, bool exponent, char& mark) {
    std::size_t i = at;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        mark = text[i];
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t first = j;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
        }
        if (j > first) {
            i = j;
        }
    }
    return i - at;
}

// The whole text is one unsigned number.
bool isPlainNumber(std::string_view text, char& mark) {
    return !text.empty() && numberAt(text, 0, true, mark) == text.size();
}

CellValue failed(std::string_view reason) {
    CellValue cell;
    cell.error = reason;
    return cell;
}

CellValue valueOf(double value, char mark) {
    if (!std::isfinite(value)) {
        return failed(kTooBig);
    }
    CellValue cell;
    cell.value = value;
    cell.mark = mark;
    return cell;
}

// The unit mark at text[at]: its length and the part it marks (0 degrees,
// 1 minutes, 2 seconds), or length 0.
struct Unit {
    std::size_t length = 0;
    int part = 0;
};

Unit unitAt(std::string_view text, std::size_t at) {
    struct Mark {
        std::string_view bytes;
        int part;
    };
    // Longer marks first: '' is seconds, ' alone minutes; the UTF-8 forms
    // before the Windows-1252 bytes they end with.
    static constexpr std::array<Mark, 13> marks{{
        {"''", 2},
        {"\xC2\xB0", 0},     // °
        {"\xC2\xBA", 0},     // º
        {"\xE2\x80\xB2", 1}, // ′
        {"\xE2\x80\x99", 1}, // ’
        {"\xE2\x80\xB3", 2}, // ″
        {"\xE2\x80\x9D", 2}, // ”
        {"\xB0", 0},         // ° in Windows-1252
        {"\xBA", 0},         // º in Windows-1252
        {"\x92", 1},         // ’ in Windows-1252
        {"\x94", 2},         // ” in Windows-1252
        {"'", 1},
        {"\"", 2},
    }};
    for (const Mark& mark : marks) {
        if (startsWith(text, at, mark.bytes)) {
            return {mark.bytes.size(), mark.part};
        }
    }
    return {};
}

// Degrees, minutes and seconds without sign or letter.
CellValue readParts(std::string_view body) {
    std::array<std::string_view, 3> parts{};
    int next = 0;
    bool fraction = false;
    char mark = 0;
    std::size_t i = skipBlanks(body, 0);
    while (i < body.size()) {
        char numberMark = 0;
        const std::size_t length = numberAt(body, i, false, numberMark);
        if (length == 0 || fraction) {
            return failed(kBadAngle); // no number here, or decimals before the last number
        }
        const std::string_view number = body.substr(i, length);
        fraction = numberMark != 0;
        mark = numberMark != 0 ? numberMark : mark;
        i = skipBlanks(body, i + length);
        int part = next;
        if (i < body.size()) {
            const Unit unit = unitAt(body, i);
            if (unit.length != 0) {
                part = unit.part;
                i = skipBlanks(body, i + unit.length);
            }
        }
        if (part < next || part > 2) {
            return failed(kBadAngle);
        }
        parts[static_cast<std::size_t>(part)] = number;
        next = part + 1;
    }
    if (next == 0) {
        return failed(kBadAngle);
    }
    const double degrees = CvDec(parts[0]);
    const double minutes = CvDec(parts[1]);
    const double seconds = CvDec(parts[2]);
    if (minutes >= 60 || seconds >= 60) {
        return failed(kBadMinutes);
    }
    return valueOf(dmsToDegrees(degrees, minutes, seconds), mark);
}

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isHemisphere(char c) {
    const char upper = upperAscii(c);
    return upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W' || upper == 'O';
}

} // namespace

std::string_view trimCell(std::string_view cell) {
    std::size_t n = 0;
    while (!cell.empty() && (n = blankAt(cell, 0)) != 0) {
        cell.remove_prefix(n);
    }
    while (!cell.empty() && (n = blankBefore(cell)) != 0) {
        cell.remove_suffix(n);
    }
    return cell;
}

CellValue readGradsCell(std::string_view cell) {
    const std::string_view text = trimCell(cell);
    if (text.empty()) {
        return failed(kEmptyCell);
    }
    const std::size_t sign = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    char mark = 0;
    if (!isPlainNumber(text.substr(sign), mark)) {
        return failed(kBadNumber);
    }
    return valueOf(CvDec(text), mark);
}

CellValue readDegreesCell(std::string_view cell, Axis axis) {
    std::string_view text = trimCell(cell);
    if (text.empty()) {
        return failed(kEmptyCell);
    }

    char letter = 0;
    if (isHemisphere(text.back())) {
        letter = upperAscii(text.back());
        text = trimCell(text.substr(0, text.size() - 1));
    } else if (isHemisphere(text.front())) {
        letter = upperAscii(text.front());
        text = trimCell(text.substr(1));
    }
    if (letter != 0) {
        const bool latitudeLetter = letter == 'N' || letter == 'S';
        if (latitudeLetter != (axis == Axis::Latitude)) {
            return failed(kBadAngle);
        }
    }

    bool negative = letter == 'S' || letter == 'W' || letter == 'O';
    std::size_t sign = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = 1;
    } else if (startsWith(text, 0, "\xE2\x88\x92")) { // − U+2212
        sign = 3;
    }
    if (sign != 0) {
        const bool minus = text[0] != '+';
        if (minus && letter != 0) {
            return failed(kBadAngle); // "-48N" says two things
        }
        negative = negative || minus;
        text = trimCell(text.substr(sign));
    }
    if (text.empty()) {
        return failed(kBadAngle);
    }

    char mark = 0;
    CellValue angle = isPlainNumber(text, mark) ? valueOf(CvDec(text), mark) : readParts(text);
    if (angle.error.empty() && negative) {
        angle.value = -angle.value;
    }
    return angle;
}

} // namespace maillor
