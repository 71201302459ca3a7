#include "webmap/links.h"

#include "convert/decimal.h"
#include "webmap/addresses.h"

#include <charconv>
#include <cstddef>

namespace maillor {

namespace {

constexpr std::string_view kPortalPath = "/donnee/51/cartes-ign?c=";
// The portal's zoom is a fixed text, never computed from a scale.
constexpr std::string_view kPortalZoom = "&z=0.00000735680779678839";
constexpr std::string_view kPortalLayer =
    "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29&permalink=yes";

constexpr std::string_view kGooglePath = "/maps?q=";
constexpr std::string_view kGoogleComma = "%2C"; // an encoded comma inside the query value

// Down to here a number spelled out stays within the 40 characters the
// window's decoders read back; nothing on a map lies nearer to zero.
constexpr int kDeepestSpelled = 20;

// A dotted plain text with a negative exponent, "-1.5E-05", written out in
// decimal, "-0.000015", with the same digits. Any other text, or one below
// 1e-20, is returned as it is.
std::string withoutSmallExponent(std::string text) {
    const std::size_t e = text.find("E-");
    if (e == std::string::npos) {
        return text;
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (exponent > kDeepestSpelled) {
        return text;
    }
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    // One digit stands before the point of the exponent form.
    std::string out = negative ? "-0." : "0.";
    out.append(static_cast<std::size_t>(exponent - 1), '0');
    out += digits;
    return out;
}

} // namespace

std::string coordinateText(double value, std::string_view separator) {
    // Links always carry dot decimals, whatever the locale writes: a mark other
    // than a comma (the Arabic "٫") would reach the map service as it is.
    const std::string text = plainText(value, separator);
    const std::string dotted = separator.empty() || separator == "." || separator == ","
                                   ? CvDecUS(text)
                                   : CvDecUS(withDotMark(text, separator));
    // Within 1e-4 of zero, a few metres from the Greenwich meridian, the plain
    // text takes the exponent form, which a map's search box may read as
    // words rather than as a number: links spell the number out.
    return withoutSmallExponent(dotted);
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
