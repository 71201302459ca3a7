#include "mesh/mesh.h"

#include "convert/angles.h"
#include "convert/decimal.h"

#include <cmath>

namespace maillor {

namespace {

constexpr int kLastIndex = 99;          // last column and last row of the grid
constexpr double kLastTypedCode = 5899; // "5899": column 58 is the last one typed
constexpr std::size_t kLetterIndex = 4; // the quarter letter is the fifth character

// True for a floored value that names a column or a row. Written so that NaN
// fails, and tested on the double so that huge values never reach an int.
bool isGridIndex(double floored) {
    return floored >= 0 && floored <= kLastIndex;
}

// Parity of a floored double, small enough for an integer once the column and
// the row are inside the grid; -5 counts as odd like 5 (the low bit of a
// two's complement integer is its parity, whatever its sign).
bool isOdd(double floored) {
    return (static_cast<long long>(floored) & 1) != 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// ASCII upper case only: the letter byte may be anything, even non-ASCII.
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::optional<MeshCode> meshFromGrads(double latGrads, double lonGrads) {
    // Each operation in this order: the boundaries fall where this double
    // arithmetic puts them, which is where the typed codes expect them.
    const double col = std::floor(((lonGrads + 0.2) * 10) / 4) + 23;
    const double row = std::floor(((57.2 - latGrads) * 10) / 2);
    if (!isGridIndex(col) || !isGridIndex(row)) {
        return std::nullopt;
    }
    // Both stay bounded once the column and the row are inside the grid.
    const double halfColumn = std::floor(lonGrads * 5);
    const double halfRow = std::floor((57.2 - latGrads) * 10);
    const int east = isOdd(halfColumn) ? 0 : 1;
    const int south = isOdd(halfRow) ? 2 : 0;

    MeshCode code;
    code.col = static_cast<int>(col);
    code.row = static_cast<int>(row);
    code.quarter = static_cast<char>('A' + east + south);
    return code;
}

std::string shownForm(const MeshCode& code) {
    std::string shown = std::to_string(code.col);
    // A one-digit row is padded with a zero and no blank, so "2403 A" has no gap.
    shown += code.row < 10 ? "0" : " ";
    shown += std::to_string(code.row);
    shown += ' ';
    shown += code.quarter;
    return shown;
}

TypedMesh readTypedCode(std::string_view typed) {
    TypedMesh result; // Rejected until proven a code
    const std::string_view text = trimBlanks(typed);

    if (text.size() < 4 || !isAsciiDigit(text[0]) || !isAsciiDigit(text[1]) ||
        !isAsciiDigit(text[2]) || !isAsciiDigit(text[3])) {
        return result;
    }
    // A fifth digit makes the leading number too big; "!(<=)" also refuses NaN.
    if (!(CvDec(text) <= kLastTypedCode)) {
        return result;
    }

    const double col = CvDec(text.substr(0, 2));
    const double row = CvDec(text.substr(2, 2));
    if (!isGridIndex(col) || !isGridIndex(row)) {
        result.status = TypedMeshStatus::OutOfRange;
        return result;
    }

    // North-west corner, then the centre of the mesh, then of the quarter.
    double lon = ((col - 23) * 4) / 10 - 0.2;
    double lat = 57.2 - (row * 2) / 10;
    lat = lat - 0.1;
    lon = lon + 0.2;

    const char letter = text.size() > kLetterIndex ? upperAscii(text[kLetterIndex]) : '\0';
    switch (letter) {
    case 'A':
        lon = lon - 0.1;
        lat = lat + 0.05;
        break;
    case 'B':
        lon = lon + 0.1;
        lat = lat + 0.05;
        break;
    case 'C':
        lon = lon - 0.1;
        lat = lat - 0.05;
        break;
    case 'D':
        lon = lon + 0.1;
        lat = lat - 0.05;
        break;
    default: // no letter, or not a quarter: the centre of the mesh
        break;
    }

    result.status = TypedMeshStatus::Ok;
    result.latGrads = lat;
    result.lonGrads = lon;
    result.latDeg = (lat * 180) / 200;
    result.lonDeg = ((lon + kParisOffset) * 180) / 200;
    return result;
}

} // namespace maillor
