#pragma once
// Reading the coordinate cells of a table. Unlike the window, which reads any
// text (as 0 when it holds no number), a table cell must hold a number and
// nothing else, so that a typing slip in one row of thousands is reported
// rather than converted as 0. The values are the window's: the numbers are
// read by CvDec, the degrees-minutes-seconds summed by dmsToDegrees.

#include <string>
#include <string_view>

namespace maillor {

// The short reasons written in the erreur column. Plain ASCII, so that they
// read the same in UTF-8 and Windows-1252 tables.
inline constexpr std::string_view kEmptyCell = "cellule vide";
inline constexpr std::string_view kBadNumber = "nombre illisible";
inline constexpr std::string_view kBadAngle = "angle illisible";
inline constexpr std::string_view kBadMinutes = "minutes ou secondes >= 60";
inline constexpr std::string_view kTooBig = "nombre trop grand";
inline constexpr std::string_view kBeyondPole = "au-dela du pole";
inline constexpr std::string_view kBadMesh = "code maille illisible";

enum class Axis { Latitude, Longitude };

struct CellValue {
    double value = 0;
    char mark = 0;          // decimal mark used in the cell ('.' or ','), 0 if none
    std::string_view error; // empty when the cell was read
};

// The cell without blanks at either end: spaces, tabs, line breaks, no-break
// spaces (U+00A0 and U+202F, also a lone Windows-1252 0xA0) and a byte-order mark.
std::string_view trimCell(std::string_view cell);

// The value of text that is one plain number, as CvDec reads it (a comma or a
// dot as its mark, an optional exponent, no sign), read much faster.
double plainNumberValue(std::string_view number, char mark);

// A number of grads: an optional sign (- or U+2212), digits with at most one
// decimal mark (comma or dot), an optional exponent, an optional unit (gr,
// gr., grade or grades, in any case); blanks around it. A latitude beyond
// the pole (more than 100 grads either way) is refused.
CellValue readGradsCell(std::string_view cell, Axis axis = Axis::Longitude);

// An angle in degrees as people write it: decimal degrees (-1.5, 48,8567°) or
// degrees, minutes and seconds (48°51'24,5"N, 48 51 24.5, -1°30'), with the
// marks ° º ' ′ ’ " ″ ” '' in UTF-8 or Windows-1252, colons (48:51:24, as a
// spreadsheet writes a typed time), the letters d m s (48d51m24s), and a
// hemisphere letter or word before or after (N, S, Nord, Sud for a latitude;
// E, W, O, Est, Ouest for a longitude; any case). Only the last number may
// have decimals; minutes and seconds stay below 60. A minus sign, or S, W or
// O, makes the whole angle negative: -1°30' is -1.5. A latitude beyond the
// pole (more than 90 degrees either way) is refused.
CellValue readDegreesCell(std::string_view cell, Axis axis);

// A mesh code as it is typed (2031B, 2031b) or shown by the window (20 31 B,
// 2031 B, 8 31 B, 803 D), with or without its quarter letter: the code in its
// five-character typed form, or four characters without a letter ("2031").
// Anything else (2031-B, 2031BB, 2031X, text after it) is refused.
struct MeshCell {
    std::string typed;
    std::string_view error;
};
MeshCell readMeshCell(std::string_view cell);

} // namespace maillor
