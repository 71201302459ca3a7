// The link builders against the decoders: a link built by the window decodes
// back to the position written into it. The input is what the user typed in
// the two degree fields: a first byte that picks the locale's separator (a
// dot, a comma or the Arabic mark), then the latitude text, a "|", and the
// longitude text, each read as the window reads a field.

#include "convert/decimal.h"
#include "property.h"
#include "webmap/decode.h"
#include "webmap/links.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace maillor;
using namespace maillor::fuzz;

namespace {

// The number a link carries for a value: its coordinate text, read back.
double carried(double value, std::string_view separator, const std::string& detail) {
    const std::string text = coordinateText(value, separator);
    const double back = readNumberDot(text);
    expect(std::fabs(back - value) <= fifteenDigitSlack(value),
           "a link carries its coordinate to 15 significant digits",
           shown(value) + " written " + quoted(text) + detail);
    return back;
}

void expectDecoded(const Decoded& found, std::optional<double> lat, std::optional<double> lon,
                   const std::string& link) {
    const std::string detail = ", link " + quoted(link);
    expect(!found.failed && found.lat && found.lon, "a built link decodes", detail);
    expect(*found.lat == *lat, "a built link decodes to its latitude",
           "wrote " + shown(*lat) + ", read " + shown(*found.lat) + detail);
    expect(*found.lon == *lon, "a built link decodes to its longitude",
           "wrote " + shown(*lon) + ", read " + shown(*found.lon) + detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view separator = (data[0] & 1) != 0 ? "," : (data[0] & 2) != 0 ? "٫" : ".";
    const std::string_view fields(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto bar = fields.find('|');
    const std::string_view latText = fields.substr(0, bar);
    const std::string_view lonText =
        bar == std::string_view::npos ? std::string_view() : fields.substr(bar + 1);
    const double lat = CvDec(latText);
    const double lon = CvDec(lonText);
    // The window builds no link from a position beyond a double.
    if (!std::isfinite(lat) || !std::isfinite(lon)) {
        return 0;
    }
    const std::string detail =
        ", typed " + quoted(latText) + " | " + quoted(lonText) + ", separator " + quoted(separator);
    const double latCarried = carried(lat, separator, detail);
    const double lonCarried = carried(lon, separator, detail);

    // The portal reads any finite position, and a link without a longitude as 0.
    const std::string portal = geoportailLink(lon, lat, separator);
    expectDecoded(decodeGeoportail(portal), latCarried, lonCarried, portal);
    const std::string portalNoLon = geoportailLink(std::nullopt, lat, separator);
    expectDecoded(decodeGeoportail(portalNoLon), latCarried, 0.0, portalNoLon);

    // Google Maps positions lie on the Earth.
    if (std::fabs(latCarried) <= 90 && std::fabs(lonCarried) <= 180) {
        const std::string google = googleMapLink(lat, lon, separator);
        expectDecoded(decodeGoogleMap(google), latCarried, lonCarried, google);
    }
    return 0;
}
