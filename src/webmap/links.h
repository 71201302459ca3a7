#pragma once
// Map addresses centred on a position in decimal degrees (from Greenwich).

#include <optional>
#include <string>
#include <string_view>

namespace maillor {

// Used by the portal link when the latitude reads as 0.
inline constexpr double kFallbackLatDeg = 45.83753;
inline constexpr double kFallbackLonDeg = 1.275315;

// A coordinate as it goes into a link: plain text of the number in the
// locale, its decimal mark then turned into a dot, whatever the mark, and
// spelled out in decimal for a magnitude below 1e-4 ("0.000015", not
// "1.5E-05") down to 1e-20.
// Precondition: value is finite.
std::string coordinateText(double value, std::string_view separator);

// base + "/donnee/51/cartes-ign?c=" + [lon] + "," + lat + "&z=..." + "&l=...&permalink=yes".
// lonDeg is empty when the longitude field is empty.
std::string geoportailLink(std::optional<double> lonDeg, double latDeg, std::string_view separator);

// base + "/maps?q=" + lat + "%2C" + [lon]; with no latitude, "/maps?q= " (one blank).
std::string googleMapLink(std::optional<double> latDeg, std::optional<double> lonDeg,
                          std::string_view separator);

} // namespace maillor
