#pragma once
// The MEN map-sheet grid: meshes 0.4 grads wide and 0.2 grads high, counted
// from the Paris meridian, each cut into quarters A (north-west), B (north-east),
// C (south-west) and D (south-east).

#include <optional>
#include <string>
#include <string_view>

namespace maillor {

struct MeshCode {
    int col = 0;        // 0..99, west to east; 23 is centred on Paris
    int row = 0;        // 0..99, north to south from latitude 57.2 grads
    char quarter = 'A'; // 'A'..'D'
};

// Mesh of a position in grads counted from Paris; nullopt outside the grid,
// and for non-finite or huge values.
std::optional<MeshCode> meshFromGrads(double latGrads, double lonGrads);

// The code as the window shows it: "20 31 B", "2403 A", "8 31 B", "803 D".
std::string shownForm(const MeshCode& code);

// Message shown when a typed code cannot be read.
inline constexpr std::string_view kMeshEntryError = " erreur entrée maille";

enum class TypedMeshStatus {
    Rejected,   // not a code: message then beep
    OutOfRange, // column or row outside 0..99: beep alone
    Ok,
};

struct TypedMesh {
    TypedMeshStatus status = TypedMeshStatus::Rejected;
    double latGrads = 0; // centre of the quarter (or of the mesh), grads from Paris
    double lonGrads = 0;
    double latDeg = 0; // the same, in degrees counted from Greenwich
    double lonDeg = 0;
};

// A code typed as "2031B": two digits of column, two of row, an optional
// quarter letter in either case. Blanks around the code are ignored. Rejected
// unless it starts with four digits and its leading number is at most 5899.
// Without a letter A-D the centre of the mesh is given.
TypedMesh readTypedCode(std::string_view typed);

} // namespace maillor
