#pragma once
// Positions in today's reference systems (WGS84, RGF93, Lambert-93...),
// through PROJ. The table's degrees are NTF degrees (EPSG:4275, counted from
// Greenwich); every route starts or ends there and crosses the datums on the
// official NTF -> RGF93 grid, never on a coarser shift.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace maillor {

// Reasons written in the erreur column, plain ASCII as the others.
inline constexpr std::string_view kOutsideShiftGrid = "hors de la grille NTF-RGF93";
inline constexpr std::string_view kOutsideDomain = "hors du domaine de la projection";
inline constexpr std::string_view kBadCoordinates = "coordonnees invalides";
inline constexpr std::string_view kNoTransform = "transformation impossible";

struct ReferenceSystem {
    std::string name;   // as named on the command line: "wgs84", "EPSG:3035"
    std::string code;   // what PROJ is asked for: "EPSG:4326"
    std::string suffix; // of the column names: lat_wgs84, x_epsg3035
};

// "wgs84", "rgf93", "lambert93", "lambert2e" or "EPSG:NNNN" (any case). Only
// the form is checked here; whether PROJ knows the code, Route::make says.
std::optional<ReferenceSystem> referenceSystemNamed(std::string_view name);

// The PROJ operation between NTF geographic and one system, chosen once, used
// by any number of threads: each gets its own PROJ context and copy of the
// operation the first time it transforms.
class Route {
  public:
    enum class Direction { FromNtf, ToNtf };

    // nullptr and a French message when PROJ does not know the system, when
    // the grid is not installed, or when the only route PROJ has is a coarse
    // one (a Helmert shift or a ballpark guess).
    static std::unique_ptr<Route> make(const ReferenceSystem& system, Direction direction,
                                       std::string& error);
    ~Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    // The operation as PROJ names it, its accuracy and its grid, for --verbeux.
    const std::string& description() const { return description_; }

    // The system's coordinates are x and y in metres, not degrees.
    bool projected() const { return projected_; }

    // Moves the points in place with one call to PROJ. east and north are the
    // longitude and latitude in degrees, or x and y in metres. A point that
    // cannot be moved gets its reason in reasons (which stays empty for the
    // others) and its coordinates are left unspecified.
    void transform(std::span<double> east, std::span<double> north,
                   std::span<std::string_view> reasons) const;

  private:
    struct Shared;
    Route(std::unique_ptr<Shared> shared, std::string description, bool projected);

    std::unique_ptr<Shared> shared_;
    std::string description_;
    bool projected_;
};

} // namespace maillor
