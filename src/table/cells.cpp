#include "table/cells.h"

#include "convert/angles.h"
#include "convert/decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

namespace maillor {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool startsWith(std::string_view text, std::size_t at, std::string_view part) {
    return text.substr(at, part.size()) == part;
}

constexpr std::string_view kWideBlanks[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xEF\xBB\xBF"};
constexpr char kLoneNoBreakSpace = '\xA0'; // U+00A0 in Windows-1252

bool isAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Length of the UTF-8 sequence that a lead byte opens, 0 for any other byte.
std::size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xC2 && byte <= 0xDF   ? 2
           : byte >= 0xE0 && byte <= 0xEF ? 3
           : byte >= 0xF0 && byte <= 0xF4 ? 4
                                          : 0;
}

// Length of the blank at text[at], 0 if there is none there. A 0xA0 byte read
// from the front is never the end of a UTF-8 character.
std::size_t blankAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (isAsciiBlank(c) || c == kLoneNoBreakSpace) {
        return 1;
    }
    if (c != '\xC2' && c != '\xE2' && c != '\xEF') {
        return 0; // no wide blank starts with any other byte
    }
    for (const std::string_view blank : kWideBlanks) {
        if (startsWith(text, at, blank)) {
            return blank.size();
        }
    }
    return 0;
}

// Length of the blank that ends text, 0 if it does not end with one. A final
// 0xA0 byte is a Windows-1252 no-break space unless it ends a UTF-8 character,
// as in "à" (C3 A0).
std::size_t blankBefore(std::string_view text) {
    const char c = text.back();
    if (isAsciiBlank(c)) {
        return 1;
    }
    if (c != '\xA0' && c != '\xAF' && c != '\xBF') {
        return 0; // the last byte of every wide blank is one of these
    }
    for (const std::string_view blank : kWideBlanks) {
        if (text.size() >= blank.size() && text.substr(text.size() - blank.size()) == blank) {
            return blank.size();
        }
    }
    if (c == kLoneNoBreakSpace) {
        std::size_t lead = text.size() - 1;
        while (lead > 0 && text.size() - lead < 4 && isContinuation(text[lead])) {
            --lead;
        }
        return sequenceLength(text[lead]) == text.size() - lead ? 0 : 1;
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

// The value of a plain number (as isPlainNumber tells), read by from_chars,
// which rounds correctly as CvDec does and much faster; CvDec stays the
// reading wherever from_chars would not give its value: beyond a double,
// below the smallest one, or a text too long to copy here.
double plainValue(std::string_view number, char mark) {
    std::array<char, 64> dotted{};
    if (number.size() <= dotted.size()) {
        std::string_view text = number;
        const std::size_t comma = mark == ',' ? number.find(',') : std::string_view::npos;
        if (comma != std::string_view::npos) {
            number.copy(dotted.data(), number.size());
            dotted[comma] = '.';
            text = std::string_view(dotted.data(), number.size());
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc{} && end == text.data() + text.size()) {
            return value;
        }
    }
    return CvDec(number);
}

// Powers of ten that a double holds exactly, for the short numbers below.
constexpr std::array<double, 16> kTens = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Digits at text[i], as a whole number and a count; stops at the first other
// byte. The number wraps past 19 digits, which every caller refuses.
std::size_t digitsAt(std::string_view text, std::size_t i, std::uint64_t& whole) {
    const char* const begin = text.data() + i;
    const char* const end = text.data() + text.size();
    const char* p = begin;
    std::uint64_t value = whole;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) {
            break;
        }
        value = value * 10 + digit;
    }
    whole = value;
    return static_cast<std::size_t>(p - begin);
}

// The text from at to its end is digits, or digits, a mark and digits, of at
// most 15 digits in all: its value is the whole number of its digits divided
// by a power of ten, one division of exact doubles and so correctly rounded,
// the value from_chars and CvDec give. False for any other text, which the
// slower readers take.
bool shortNumber(std::string_view text, std::size_t at, double& value, char& mark) {
    std::uint64_t whole = 0;
    const std::size_t integer = digitsAt(text, at, whole);
    std::size_t i = at + integer;
    std::size_t decimals = 0;
    char found = 0;
    if (integer != 0 && i < text.size() && (text[i] == ',' || text[i] == '.')) {
        found = text[i];
        decimals = digitsAt(text, i + 1, whole);
        i += 1 + decimals;
        if (decimals == 0) {
            return false;
        }
    }
    if (integer == 0 || i != text.size() || integer + decimals > 15) {
        return false;
    }
    value = static_cast<double>(whole) / kTens[decimals];
    mark = found;
    return true;
}

// The form nearly every table of degrees, minutes and seconds holds,
// 48°51'24,52"N (one to three digits of degrees, one or two of minutes and
// of seconds, at most eight decimals, the hemisphere of the axis), read in
// one pass to the value readParts gives it. False for anything else, and for
// minutes or seconds of 60 or more: the full reading says why.
bool commonDms(std::string_view text, Axis axis, CellValue& cell) {
    std::uint64_t degrees = 0;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
    std::size_t n = digitsAt(text, 0, degrees);
    if (n == 0 || n > 3 || n + 1 >= text.size() || text[n] != '\xC2' || text[n + 1] != '\xB0') {
        return false;
    }
    std::size_t i = n + 2;
    n = digitsAt(text, i, minutes);
    if (n == 0 || n > 2 || i + n >= text.size() || text[i + n] != '\'') {
        return false;
    }
    i += n + 1;
    n = digitsAt(text, i, seconds);
    if (n == 0 || n > 2) {
        return false;
    }
    i += n;
    std::size_t decimals = 0;
    char mark = 0;
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        mark = text[i];
        decimals = digitsAt(text, i + 1, seconds);
        if (decimals == 0 || decimals > 8) {
            return false;
        }
        i += 1 + decimals;
    }
    if (i + 2 != text.size() || text[i] != '"') {
        return false;
    }
    const char letter = upperAscii(text[i + 1]);
    const bool negative = letter == 'S' || letter == 'W' || letter == 'O';
    const bool fits = axis == Axis::Latitude ? letter == 'N' || letter == 'S'
                                             : letter == 'E' || letter == 'W' || letter == 'O';
    const double secondsValue = static_cast<double>(seconds) / kTens[decimals];
    if (!fits || minutes >= 60 || secondsValue >= 60) {
        return false;
    }
    const double value =
        dmsToDegrees(static_cast<double>(degrees), static_cast<double>(minutes), secondsValue);
    cell.value = negative ? -value : value;
    cell.mark = mark;
    return true;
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

// A colon, as in 48:51:24: the number after it is the next part.
constexpr int kNextPart = -1;

Unit unitAt(std::string_view text, std::size_t at) {
    struct Mark {
        std::string_view bytes;
        int part;
    };
    // Longer marks first: '' is seconds, ' alone minutes; the UTF-8 forms
    // before the Windows-1252 bytes they end with.
    static constexpr std::array<Mark, 22> marks{{
        {"''", 2},
        {"\xE2\x80\x99\xE2\x80\x99", 2}, // ’’, '' once a spreadsheet has curled it
        {"\x92\x92", 2},                 // ’’ in Windows-1252
        {":", kNextPart},
        {"d", 0},
        {"D", 0},
        {"m", 1},
        {"M", 1},
        {"s", 2},
        {"S", 2},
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
    // Every mark starts with a byte of this set: most bytes are told at once.
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80 && first != '\'' && first != ':' && first != '"' && first != 'd' &&
        first != 'D' && first != 'm' && first != 'M' && first != 's' && first != 'S') {
        return {};
    }
    for (const Mark& mark : marks) {
        if (static_cast<unsigned char>(mark.bytes[0]) == first &&
            startsWith(text, at, mark.bytes)) {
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
                part = unit.part == kNextPart ? next : unit.part;
                i = skipBlanks(body, i + unit.length);
                if (unit.part == kNextPart && i == body.size()) {
                    return failed(kBadAngle); // "48:" says nothing of the minutes
                }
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
    const double degrees = parts[0].empty() ? 0 : plainValue(parts[0], mark);
    const double minutes = parts[1].empty() ? 0 : plainValue(parts[1], mark);
    const double seconds = parts[2].empty() ? 0 : plainValue(parts[2], mark);
    if (minutes >= 60 || seconds >= 60) {
        return failed(kBadMinutes);
    }
    return valueOf(dmsToDegrees(degrees, minutes, seconds), mark);
}

bool isAsciiLetter(char c) {
    return upperAscii(c) >= 'A' && upperAscii(c) <= 'Z';
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool isHemisphere(char c) {
    const char upper = upperAscii(c);
    return upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W' || upper == 'O';
}

// The hemisphere written before or after the angle, as a letter or a word,
// removed from text; 0 when there is none.
char takeHemisphere(std::string_view& text) {
    struct Word {
        std::string_view word;
        char letter;
    };
    static constexpr std::array<Word, 4> words{
        {{"nord", 'N'}, {"sud", 'S'}, {"est", 'E'}, {"ouest", 'O'}}};
    for (const Word& w : words) {
        const std::size_t n = w.word.size();
        if (text.size() > n && sameIgnoringAsciiCase(text.substr(text.size() - n), w.word) &&
            !isAsciiLetter(text[text.size() - n - 1])) {
            text = trimCell(text.substr(0, text.size() - n));
            return w.letter;
        }
        if (text.size() > n && sameIgnoringAsciiCase(text.substr(0, n), w.word) &&
            !isAsciiLetter(text[n])) {
            text = trimCell(text.substr(n));
            return w.letter;
        }
    }
    // In 48d51m24s the last s marks the seconds, not the south.
    bool lettersMarkUnits = false;
    for (const char c : text) {
        lettersMarkUnits = lettersMarkUnits || c == 'd' || c == 'D' || c == 'm' || c == 'M';
    }
    const bool secondsMark = lettersMarkUnits && text.size() > 1 &&
                             upperAscii(text.back()) == 'S' && isDigit(text[text.size() - 2]);
    if (isHemisphere(text.back()) && !secondsMark) {
        const char letter = upperAscii(text.back());
        text = trimCell(text.substr(0, text.size() - 1));
        return letter;
    }
    if (isHemisphere(text.front())) {
        const char letter = upperAscii(text.front());
        text = trimCell(text.substr(1));
        return letter;
    }
    return 0;
}

// Length of the sign that starts text: + or -, or the minus sign U+2212.
std::size_t signAt(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        return 1;
    }
    return startsWith(text, 0, "\xE2\x88\x92") ? 3 : 0;
}

// The text without the unit of grads that ends it, if any.
std::string_view withoutGradsUnit(std::string_view text) {
    for (const std::string_view unit : {"grades", "grade", "gr.", "gr"}) {
        if (text.size() > unit.size() &&
            sameIgnoringAsciiCase(text.substr(text.size() - unit.size()), unit)) {
            return trimCell(text.substr(0, text.size() - unit.size()));
        }
    }
    return text;
}

CellValue checkPole(CellValue cell, Axis axis, double pole) {
    if (cell.error.empty() && axis == Axis::Latitude && !(std::abs(cell.value) <= pole)) {
        return failed(kBeyondPole);
    }
    return cell;
}

// The runs of digits of text split at its blanks; false when it holds anything else.
bool digitGroups(std::string_view text, std::array<std::string_view, 3>& groups,
                 std::size_t& count) {
    count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == start || count == groups.size()) {
            return false;
        }
        groups[count++] = text.substr(start, i - start);
        const std::size_t after = skipBlanks(text, i);
        if (after == i && i < text.size()) {
            return false;
        }
        i = after;
    }
    return count != 0;
}

} // namespace

double plainNumberValue(std::string_view number, char mark) {
    return plainValue(number, mark);
}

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

CellValue readGradsCell(std::string_view cell, Axis axis) {
    std::string_view text = trimCell(cell);
    if (text.empty()) {
        return failed(kEmptyCell);
    }
    // Most cells: an ASCII sign at most, then a short plain number.
    const bool hasSign = text[0] == '-' || text[0] == '+';
    double value = 0;
    char mark = 0;
    if (shortNumber(text, hasSign ? 1 : 0, value, mark)) {
        return checkPole(valueOf(text[0] == '-' ? -value : value, mark), axis, 100);
    }
    text = withoutGradsUnit(text);
    const std::size_t sign = signAt(text);
    if (!isPlainNumber(text.substr(sign), mark)) {
        return failed(kBadNumber);
    }
    // CvDec knows only the ASCII minus.
    value = plainValue(text.substr(sign), mark);
    const bool minus = sign != 0 && text[0] != '+';
    return checkPole(valueOf(minus ? -value : value, mark), axis, 100);
}

CellValue readDegreesCell(std::string_view cell, Axis axis) {
    std::string_view text = trimCell(cell);
    if (text.empty()) {
        return failed(kEmptyCell);
    }
    if (CellValue common; commonDms(text, axis, common)) {
        return checkPole(common, axis, 90);
    }

    const char letter = takeHemisphere(text);
    if (letter != 0) {
        const bool latitudeLetter = letter == 'N' || letter == 'S';
        if (latitudeLetter != (axis == Axis::Latitude)) {
            return failed(kBadAngle);
        }
    }

    bool negative = letter == 'S' || letter == 'W' || letter == 'O';
    const std::size_t sign = signAt(text);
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
    CellValue angle =
        isPlainNumber(text, mark) ? valueOf(plainValue(text, mark), mark) : readParts(text);
    if (angle.error.empty() && negative) {
        angle.value = -angle.value;
    }
    return checkPole(angle, axis, 90);
}

MeshCell readMeshCell(std::string_view cell) {
    MeshCell mesh;
    std::string_view text = trimCell(cell);
    if (text.empty()) {
        mesh.error = kEmptyCell;
        return mesh;
    }
    char letter = 0;
    if (!isDigit(text.back())) {
        letter = upperAscii(text.back());
        if (letter < 'A' || letter > 'D') {
            mesh.error = kBadMesh;
            return mesh;
        }
        text = trimCell(text.substr(0, text.size() - 1));
    }
    // Typed: 2031; shown: 20 31, 8 31, and a row below 10 written 03 with no
    // blank before it, as in 2403 A and 803 D.
    std::array<std::string_view, 3> groups{};
    std::size_t count = 0;
    // The typed code: two digits of column, two of row.
    std::string typed;
    if (digitGroups(text, groups, count) && count == 1 && groups[0].size() == 4) {
        typed = groups[0];
    } else if (count == 1 && groups[0].size() == 3 && groups[0][1] == '0' && letter != 0) {
        // Only with its letter: 203 alone reads as much like a code cut short.
        typed = '0';
        typed += groups[0];
    } else if (count == 2 && groups[0].size() <= 2 && groups[1].size() == 2) {
        if (groups[0].size() == 1)
            typed = '0';
        typed += groups[0];
        typed += groups[1];
    } else {
        mesh.error = kBadMesh;
        return mesh;
    }
    mesh.typed = std::move(typed);
    if (letter != 0) {
        mesh.typed.push_back(letter);
    }
    return mesh;
}

} // namespace maillor
