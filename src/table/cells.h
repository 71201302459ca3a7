#pragma once
// Reading the coordinate cells of a table. Unlike the window, which reads any
// text (as 0 when it holds no number), a table cell must hold a number and
// nothing else, so that a typing slip in one row of thousands is reported
// rather than converted as 0. The values are the window's: the numbers are
// read by CvDec, the degrees-minutes-seconds summed by dmsToDegrees.

#include <string_view>

namespace maillor {

// The short reasons written in the erreur column. Plain ASCII, so that they
// read the same in UTF-8 and Windows-1252 tables.
inline constexpr std::string_view kEmptyCell = "cellule vide";
inline constexpr std::string_view kBadNumber = "nombre illisible";
inline constexpr std::string_view kBadAngle = "angle illisible";
inline constexpr std::string_view kBadMinutes = "minutes ou secondes >= 60";
inline constexpr std::string_view kTooBig = "nombre trop grand";

enum class Axis { Latitude, Longitude };

struct CellValue {
    double value = 0;
    char mark = 0;          // decimal mark used in the cell ('.' or ','), 0 if none
    std::string_view error; // empty when the cell was read
};

// The cell without blanks at either end: spaces, tabs, line breaks, no-break
// spaces (U+00A0 and U+202F, also a lone Windows-1252 0xA0) and a byte-order mark.
std::string_view trimCell(std::string_view cell);

// A number of grads: an optional sign, digits with at most one decimal mark
// (comma or dot), an optional exponent; blanks around it.
CellValue readGradsCell(std::string_view cell);

// An angle in degrees as people write it: decimal degrees (-1.5, 48,8567°) or
// degrees, minutes and seconds (48°51'24,5"N, 48 51 24.5, -1°30'), with the
// marks ° º ' ′ ’ " ″ ” '' in UTF-8 or Windows-1252, and a hemisphere letter
// before or after (N or S for a latitude; E, W or O for a longitude). Only the
// last number may have decimals; minutes and seconds stay below 60. A minus
// sign, or S, W or O, makes the whole angle negative: -1°30' is -1.5.
CellValue readDegreesCell(std::string_view cell, Axis axis);

} // namespace maillor
