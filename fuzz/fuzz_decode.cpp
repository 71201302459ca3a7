// Both map decoders on any clipboard text: no fault, and every position they
// give is finite and turns into a field text that reads back as that number,
// with a dot, whatever the locale's separator.

#include "convert/decimal.h"
#include "property.h"
#include "webmap/decode.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace maillor;
using namespace maillor::fuzz;

namespace {

// What DecodeGeoportail and DecodeGoogleMap write into a degree field.
void checkFieldText(double value, const char* which, const std::string& detail) {
    expect(std::isfinite(value), "a decoded position is finite",
           std::string(which) + " " + shown(value) + detail);
    for (const std::string_view separator : {std::string_view("."), std::string_view(",")}) {
        const std::string field = CvDecUS(plainText(value, separator));
        const std::string fieldDetail =
            std::string(which) + " " + shown(value) + " written " + quoted(field) + detail;
        expect(!field.empty() && !namesNonFinite(field), "a decoded field holds a number",
               fieldDetail);
        expect(field.find(',') == std::string::npos, "a decoded field holds a dot decimal",
               fieldDetail);
        expect(std::fabs(readNumberDot(field) - value) <= fifteenDigitSlack(value),
               "a decoded field reads back as the decoded number", fieldDetail);
    }
}

struct Position {
    double lat;
    double lon;
};

// How the Google Maps decoder reads text without "&ll=" that none of today's
// forms reads: from the fourth character up to the last "&sp", the leading
// number before the first "," and the one after it.
std::optional<Position> cutReading(std::string_view text) {
    // Three characters, each a byte and the UTF-8 continuation bytes after it.
    std::size_t start = 0;
    for (int n = 0; n < 3; ++n) {
        if (start == text.size()) {
            return std::nullopt;
        }
        do {
            ++start;
        } while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u);
    }
    const auto end = text.rfind("&sp");
    if (end == std::string_view::npos || end < start) {
        return std::nullopt;
    }
    const std::string_view cut = text.substr(start, end - start);
    const auto comma = cut.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    return Position{readNumberDot(cut), readNumberDot(cut.substr(comma + 1))};
}

void checkDecoded(const Decoded& found, const std::string& detail) {
    if (found.lat) {
        checkFieldText(*found.lat, "latitude", detail);
    }
    if (found.lon) {
        checkFieldText(*found.lon, "longitude", detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string detail = ", text " + quoted(text);

    const Decoded portal = decodeGeoportail(text);
    // The portal decoder reads both numbers before it reports either.
    expect(portal.failed ? !portal.lat && !portal.lon : portal.lat && portal.lon,
           "the portal decoder gives both numbers or fails with none", detail);
    checkDecoded(portal, detail);

    const Decoded google = decodeGoogleMap(text);
    expect(google.failed || (google.lat && google.lon),
           "the Google Maps decoder gives both numbers unless it fails", detail);
    checkDecoded(google, detail);
    // Today's address forms are read only as positions on the Earth, so a
    // position off it, from text without "&ll=", is the cut reading.
    if (!google.failed && text.find("&ll=") == std::string_view::npos &&
        !(std::fabs(*google.lat) <= 90 && std::fabs(*google.lon) <= 180)) {
        const std::optional<Position> cut = cutReading(text);
        expect(cut && cut->lat == *google.lat && cut->lon == *google.lon,
               "a position off the Earth is the cut reading of text without &ll=",
               "latitude " + shown(*google.lat) + ", longitude " + shown(*google.lon) + detail);
    }
    return 0;
}
