#include "webmap/links.h"

#include "convert/decimal.h"
#include "webmap/addresses.h"

namespace maillor {

namespace {

constexpr std::string_view kPortalPath = "/donnee/51/cartes-ign?c=";
// The portal's zoom is a fixed text, never computed from a scale.
constexpr std::string_view kPortalZoom = "&z=0.00000735680779678839";
constexpr std::string_view kPortalLayer =
    "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29&permalink=yes";

constexpr std::string_view kGooglePath = "/maps?q=";
constexpr std::string_view kGoogleComma = "%2C"; // an encoded comma inside the query value

} // namespace

std::string coordinateText(double value, std::string_view separator) {
    // Links always carry dot decimals, whatever the locale writes: a mark other
    // than a comma (the Arabic "٫") would reach the map service as it is.
    const std::string text = plainText(value, separator);
    if (separator.empty() || separator == "." || separator == ",") {
        return CvDecUS(text);
    }
    return CvDecUS(withDotMark(text, separator));
}

std::string geoportailLink(std::optional<double> lonDeg, double latDeg,
                           std::string_view separator) {
    std::string link(kGeoportailBase);
    link += kPortalPath;
    if (lonDeg) {
        link += coordinateText(*lonDeg, separator);
    }
    link += ',';
    link += coordinateText(latDeg, separator);
    link += kPortalZoom;
    link += kPortalLayer;
    return link;
}

std::string googleMapLink(std::optional<double> latDeg, std::optional<double> lonDeg,
                          std::string_view separator) {
    std::string link(kGoogleMapsBase);
    link += kGooglePath;
    if (!latDeg) {
        link += ' ';
        return link;
    }
    link += coordinateText(*latDeg, separator);
    link += kGoogleComma;
    if (lonDeg) {
        link += coordinateText(*lonDeg, separator);
    }
    return link;
}

} // namespace maillor
