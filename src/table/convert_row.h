#pragma once
// One row of a table converted as the window converts one position: the same
// readers, the same arithmetic in the same order, the same number format.

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace maillor {

inline constexpr std::string_view kOutsideGrid = "hors de la grille MEN";

// A reason about one cell names it: "latitude : cellule vide".
inline constexpr std::string_view kLatitude = "latitude";
inline constexpr std::string_view kLongitude = "longitude";

// What the cells hold. Projected: x and y in metres, of a system that
// table/reference.h moves to NTF first.
enum class Source { Grads, Degrees, Mesh, Projected };

struct RowOptions {
    Source source = Source::Grads;
    bool gradsFromGreenwich = false; // the window's default: grads counted from Paris
    bool degreesFromParis = false;   // and degrees from Greenwich
    std::string_view mark = ".";     // decimal mark of the numbers written
};

// Names of the six columns added to a table, in their order.
inline constexpr std::array<std::string_view, 6> kResultNames{
    "lat_grades", "lon_grades", "lat_degres", "lon_degres", "maille", "erreur"};

inline constexpr double kNoPosition = std::numeric_limits<double>::quiet_NaN();

struct RowResult {
    // lat_grades, lon_grades, lat_degres, lon_degres, maille: all empty when
    // the row is refused.
    std::array<std::string, 5> fields;
    std::string error; // the erreur column
    // The coordinates are written. A position outside the MEN grid still has
    // them: only its maille is empty, and error says why.
    bool converted = false;
    // Where today's reference systems start from: the NTF latitude and
    // longitude in degrees from Greenwich, unrounded; NaN when there is none.
    // From readCells, the two cells as read, before they are moved to NTF.
    std::array<double, 2> position{kNoPosition, kNoPosition};
};

// The numbers of a row before they are written: what a whole table writes
// straight into its output, with no string for each field.
struct RowValues {
    // lat_grades, lon_grades, lat_degres, lon_degres, unrounded: each is
    // written in the result format.
    std::array<double, 4> numbers{};
    std::array<char, 5> mesh{}; // the maille field, meshLength characters
    std::size_t meshLength = 0;
    std::string error;      // empty when converted inside the grid
    bool converted = false; // as in RowResult
    // Converted and written, yet counted as failed: a reference system could
    // not take the row, or it is longer than the header.
    bool incomplete = false;
    std::array<double, 2> position{kNoPosition, kNoPosition};

    std::string_view maille() const { return {mesh.data(), meshLength}; }
};

// first and second: latitude and longitude cells (grads or degrees), or the
// mesh code cell and an unused second. The cell texts are unquoted.
RowValues computeRow(std::string_view first, std::string_view second, const RowOptions& options);

// The same, written as text.
RowResult convertRow(std::string_view first, std::string_view second, const RowOptions& options);

// The two cells only read, into position: degrees (latitude, longitude) or
// metres (x, y), of a system other than NTF.
RowValues readCells(std::string_view first, std::string_view second, const RowOptions& options);

// Compute from NTF degrees counted from Greenwich, as from the degree cells.
RowValues convertNtfDegrees(double latDeg, double lonDeg, const RowOptions& options);

} // namespace maillor
