#pragma once
// Reading a position back from map addresses or page text copied by the user.

#include <optional>
#include <string_view>

namespace maillor {

// What a decoder found. The window writes what is set (the portal decoder:
// longitude then latitude; the Google Maps decoder: latitude then longitude)
// and beeps when failed is set. A failure may come after the latitude was read,
// as with a Google Maps address whose cut text has no second element.
struct Decoded {
    std::optional<double> lat;
    std::optional<double> lon;
    bool failed = false;
};

// Portal address ("?c=lon,lat&z="), portal page text
// ("addFavoriteMarker(lon,lat,...);interfaceViewer"), or 0 / 0 for other text.
// A failure sets neither value. Numbers take "." as the only separator; a value
// beyond a double is a failure, so a value set is always finite.
Decoded decodeGeoportail(std::string_view text);

// Google Maps address: "&ll=lat,lon&sp..." when the text holds "&ll=";
// otherwise today's forms ("!3d..!4d..", "q=", "/maps/place/", "/@lat,lon,"),
// taking the last valid occurrence of the first form that has one; then a text
// that is only a position, "48.858370, 2.294481", as the map's menu copies it
// (both numbers with a decimal point, within the Earth's range). When none
// applies, the text is read as older addresses without "&ll=" always were:
// from its fourth character up to its last "&sp", lat "," lon, each the leading
// number of its element (0 when there is none) and not checked against the
// Earth's range, so "ll=48.85,2.35&spn=0.1" gives 48.85 / 2.35. Text that
// neither reading accepts (a short link among others, with no "&sp") fails
// with nothing set.
Decoded decodeGoogleMap(std::string_view text);

} // namespace maillor
