#include "webmap/decode.h"

#include "convert/decimal.h"
#include "webmap/addresses.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace maillor {

namespace {

using std::string_view;
constexpr auto kNpos = string_view::npos;

constexpr Decoded kFailure{std::nullopt, std::nullopt, true};

// ---------------------------------------------------------------------------
// Shared pieces of the marker-cut readers.

// The first two elements of a text split at every ",". An empty text has no
// element at all; a text without a comma has only the first.
struct Elements {
    std::optional<string_view> first;
    std::optional<string_view> second;
};

Elements firstTwoElements(string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto comma = text.find(',');
    if (comma == kNpos) {
        return {text, std::nullopt};
    }
    const string_view rest = text.substr(comma + 1);
    return {text.substr(0, comma), rest.substr(0, rest.find(','))};
}

// A leading number with "." as the only separator; nothing when it lies beyond a double.
std::optional<double> finiteNumber(string_view text) {
    const double value = readNumberDot(text);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The text from just after the last startMarker up to the last endMarker.
// Without a start marker the cut begins as if the marker stood one character
// before the text, which is how such text has always been read. Nothing when
// the end marker is missing or lies before the start.
std::optional<string_view> cutBetween(string_view text, string_view startMarker,
                                      string_view endMarker) {
    const auto found = text.rfind(startMarker);
    const std::size_t start = found == kNpos ? startMarker.size() - 1 : found + startMarker.size();
    const auto end = text.rfind(endMarker);
    if (end == kNpos || end < start) {
        return std::nullopt;
    }
    return text.substr(start, end - start);
}

// ---------------------------------------------------------------------------
// Portal.

bool holdsPortalDomain(string_view text) {
    return std::any_of(kPortalDomains.begin(), kPortalDomains.end(),
                       [text](string_view domain) { return text.find(domain) != kNpos; });
}

struct LonLat {
    double lon;
    double lat;
};

// Longitude then latitude, both read before anything is reported.
std::optional<LonLat> readLonLat(std::optional<string_view> cut) {
    if (!cut) {
        return std::nullopt;
    }
    const Elements elements = firstTwoElements(*cut);
    if (!elements.second) {
        return std::nullopt;
    }
    const auto lon = finiteNumber(*elements.first);
    const auto lat = finiteNumber(*elements.second);
    if (!lon || !lat) {
        return std::nullopt;
    }
    return LonLat{*lon, *lat};
}

// ---------------------------------------------------------------------------
// Google Maps, older addresses: "&ll=lat,lon" ended by the last "&sp".

constexpr string_view kCentreMarker = "&ll=";
constexpr string_view kCentreEnd = "&sp";

// Latitude then longitude, as older addresses were read.
Decoded readLatThenLon(string_view cut) {
    const Elements elements = firstTwoElements(cut);
    if (!elements.first) {
        return kFailure;
    }
    Decoded decoded;
    decoded.lat = finiteNumber(*elements.first);
    if (!decoded.lat) {
        return kFailure;
    }
    // The latitude stands even when the longitude cannot be read.
    if (elements.second) {
        decoded.lon = finiteNumber(*elements.second);
    }
    decoded.failed = !decoded.lon;
    return decoded;
}

// endAt is the last "&sp" of the text, kNpos when there is none.
Decoded decodeCentreParameter(string_view text, std::size_t markerAt, std::size_t endAt) {
    const std::size_t start = markerAt + kCentreMarker.size();
    if (endAt == kNpos || endAt < start) {
        return kFailure;
    }
    return readLatThenLon(text.substr(start, endAt - start));
}

// Where the first count characters of UTF-8 text end: a character is its lead
// byte and the continuation bytes after it. kNpos when the text is shorter.
std::size_t afterCharacters(string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (at == text.size()) {
            return kNpos;
        }
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) {
            ++at;
        }
    }
    return at;
}

// Text without "&ll=" is cut as if the marker stood one character before the
// text, which is how such text has always been read: its first three
// characters (not bytes: "é12,3&sp" reads ",3") are dropped. No range check:
// any finite value is read.
Decoded decodeWithoutCentreMarker(string_view text, std::size_t endAt) {
    const std::size_t start = afterCharacters(text, kCentreMarker.size() - 1);
    if (endAt == kNpos || start == kNpos || endAt < start) {
        return kFailure;
    }
    return readLatThenLon(text.substr(start, endAt - start));
}

// ---------------------------------------------------------------------------
// Google Maps, today's addresses. Every read below looks at a bounded number of
// characters, so each occurrence of a marker costs the same whatever follows
// it, and a text full of markers is still read in linear time.

constexpr std::size_t kMaxNumberLength = 40;
constexpr int kMaxBlanks = 8;

struct LatLon {
    double lat;
    double lon;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class Cursor {
  public:
    explicit Cursor(string_view text) : rest_(text) {}

    bool take(string_view literal) {
        if (!rest_.starts_with(literal)) {
            return false;
        }
        rest_.remove_prefix(literal.size());
        return true;
    }

    // Blanks as typed or as a browser encodes them in a query.
    void skipBlanks() {
        for (int i = 0; i < kMaxBlanks && (take(" ") || take("+") || take("%20")); ++i) {
        }
    }

    bool takeComma() { return take(",") || take("%2C") || take("%2c"); }

    // An optional sign, then digits with at most one ".", then an optional E
    // exponent. At least one digit is needed; a number running on past the cap,
    // or into a second ".", is refused rather than cut short.
    std::optional<double> number() {
        const std::size_t limit = std::min(rest_.size(), kMaxNumberLength);
        std::size_t n = 0;
        if (n < limit && (rest_[n] == '+' || rest_[n] == '-')) {
            ++n;
        }
        bool digit = false;
        bool point = false;
        for (; n < limit; ++n) {
            if (isDigit(rest_[n])) {
                digit = true;
            } else if (rest_[n] == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        // An exponent, as the links of this program carry the smallest
        // coordinates ("1E-05"): the mantissa alone would be another number.
        if (digit && n < limit && (rest_[n] == 'E' || rest_[n] == 'e')) {
            std::size_t end = n + 1;
            if (end < limit && (rest_[end] == '+' || rest_[end] == '-')) {
                ++end;
            }
            const std::size_t exponentDigits = end;
            while (end < limit && isDigit(rest_[end])) {
                ++end;
            }
            if (end > exponentDigits) {
                n = end;
            }
        }
        if (!digit || (n < rest_.size() && (isDigit(rest_[n]) || rest_[n] == '.'))) {
            return std::nullopt;
        }
        // The text is checked to be a plain number, so the library reads it
        // directly; only a value out of its range takes the general reader.
        const string_view written = rest_.substr(0, n);
        rest_.remove_prefix(n);
        const std::size_t plus = written.starts_with('+') ? 1 : 0;
        double value = 0;
        const auto [end, error] =
            std::from_chars(written.data() + plus, written.data() + written.size(), value);
        if (error == std::errc() && end == written.data() + written.size()) {
            return value;
        }
        return finiteNumber(written);
    }

  private:
    string_view rest_;
};

// lat "," lon, blanks allowed around the numbers.
std::optional<LatLon> readPair(Cursor& cursor) {
    cursor.skipBlanks();
    const auto lat = cursor.number();
    cursor.skipBlanks();
    if (!lat || !cursor.takeComma()) {
        return std::nullopt;
    }
    cursor.skipBlanks();
    const auto lon = cursor.number();
    if (!lon) {
        return std::nullopt;
    }
    return LatLon{*lat, *lon};
}

// "!3d" lat "!4d" lon: the place itself, inside the data part.
std::optional<LatLon> readPlaceData(string_view afterMarker) {
    Cursor cursor(afterMarker);
    const auto lat = cursor.number();
    if (!lat || !cursor.take("!4d")) {
        return std::nullopt;
    }
    const auto lon = cursor.number();
    if (!lon) {
        return std::nullopt;
    }
    return LatLon{*lat, *lon};
}

// "q=" ["loc:"] lat "," lon, as in the links this program builds.
std::optional<LatLon> readQuery(string_view afterMarker) {
    Cursor cursor(afterMarker);
    cursor.skipBlanks();
    cursor.take("loc:");
    return readPair(cursor);
}

// "/maps/place/" lat "," lon: a place given by its position instead of a name.
std::optional<LatLon> readPath(string_view afterMarker) {
    Cursor cursor(afterMarker);
    return readPair(cursor);
}

// "/@" lat "," lon "," zoom: the centre of the view, not the place. The comma
// after the longitude keeps the zoom from being taken for a coordinate.
std::optional<LatLon> readViewCentre(string_view afterMarker) {
    Cursor cursor(afterMarker);
    const auto lat = cursor.number();
    if (!lat || !cursor.take(",")) {
        return std::nullopt;
    }
    const auto lon = cursor.number();
    if (!lon || !cursor.take(",")) {
        return std::nullopt;
    }
    return LatLon{*lat, *lon};
}

struct AddressForm {
    std::array<string_view, 2> markers; // an unused slot stays empty
    bool queryKey;                      // the marker must be a whole query key
    std::optional<LatLon> (*read)(string_view afterMarker);
};

// The forms in order of preference: the first one with a valid occurrence wins.
// A new form is one more entry here.
constexpr std::array<AddressForm, 4> kTodayForms{{
    {{"!3d", ""}, false, readPlaceData},
    {{"q=", "query="}, true, readQuery},
    {{"/maps/place/", "/maps/search/"}, false, readPath},
    {{"/@", ""}, false, readViewCentre},
}};

bool isKeyCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool inRange(const LatLon& p) {
    return std::abs(p.lat) <= 90 && std::abs(p.lon) <= 180;
}

// The Google Maps markers by their first byte: bit f for form f of
// kTodayForms, kCentreBit for "&ll=", kCentreEndBit for "&sp". A table small
// enough to stay in the nearest cache, so that the scan reads one entry a byte
// and tries only the forms whose marker may start there.
constexpr std::uint8_t kCentreBit = 0x80;
constexpr std::uint8_t kCentreEndBit = 0x40;
static_assert(kTodayForms.size() < 7);

constexpr std::array<std::uint8_t, 256> markerStarts() {
    std::array<std::uint8_t, 256> starts{};
    starts[static_cast<unsigned char>(kCentreMarker[0])] |= kCentreBit;
    starts[static_cast<unsigned char>(kCentreEnd[0])] |= kCentreEndBit;
    for (std::size_t f = 0; f < kTodayForms.size(); ++f) {
        for (const string_view marker : kTodayForms[f].markers) {
            if (!marker.empty()) {
                starts[static_cast<unsigned char>(marker[0])] |= static_cast<std::uint8_t>(1U << f);
            }
        }
    }
    return starts;
}

constexpr std::array<std::uint8_t, 256> kMarkerStarts = markerStarts();

// The distinct first bytes, for testing eight bytes of a page at once.
struct FirstBytes {
    std::array<unsigned char, 8> bytes{};
    std::size_t count = 0;
};

constexpr FirstBytes firstBytes() {
    FirstBytes first;
    for (std::size_t b = 0; b < kMarkerStarts.size(); ++b) {
        if (kMarkerStarts[b] != 0) {
            first.bytes[first.count++] = static_cast<unsigned char>(b);
        }
    }
    return first;
}

constexpr FirstBytes kFirstBytes = firstBytes();

// Whether one of the eight bytes of word may start a marker (it may say yes
// wrongly, never no wrongly): most of a page is skipped eight bytes at a time.
constexpr bool mayHoldMarkerStart(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kHighs = 0x8080808080808080U;
    std::uint64_t found = 0;
    for (std::size_t i = 0; i < kFirstBytes.count; ++i) {
        const std::uint64_t x = word ^ (kOnes * kFirstBytes.bytes[i]);
        found |= (x - kOnes) & ~x & kHighs;
    }
    return found != 0;
}

// The position an occurrence of the form at this place gives, if valid.
std::optional<LatLon> readAt(string_view text, std::size_t at, const AddressForm& form) {
    const string_view here = text.substr(at);
    for (const string_view marker : form.markers) {
        if (marker.empty() || !here.starts_with(marker)) {
            continue;
        }
        // "faq=" or "iwloc=" are other keys, not a query.
        if (form.queryKey && at > 0 && isKeyCharacter(text[at - 1])) {
            continue;
        }
        const auto position = form.read(here.substr(marker.size()));
        if (position && inRange(*position)) {
            return position;
        }
    }
    return std::nullopt;
}

} // namespace

Decoded decodeGeoportail(std::string_view text) {
    double lon = 0;
    double lat = 0;
    if (holdsPortalDomain(text)) {
        const auto cut = cutBetween(text, "?c=", "&z=");
        const auto position = readLonLat(cut);
        if (!position) {
            return kFailure;
        }
        lon = position->lon;
        lat = position->lat;
        // What is left is the position alone, so the page-text form below
        // cannot apply to an address.
        text = *cut;
    }
    if (text.find("addFavoriteMarker") != kNpos) {
        const auto position =
            readLonLat(cutBetween(text, "addFavoriteMarker(", ");interfaceViewer"));
        if (!position) {
            return kFailure;
        }
        lon = position->lon;
        lat = position->lat;
    }
    return {lat, lon, false};
}

Decoded decodeGoogleMap(std::string_view text) {
    // One pass from the end over every marker: searching for each marker in
    // turn would read a pasted page once a marker. The first valid occurrence
    // met is the last of its form, and "&ll=" anywhere wins over today's forms.
    // The last "&sp" is noted on the way, for both readings that end there.
    std::array<std::optional<LatLon>, kTodayForms.size()> last{};
    std::size_t lastEnd = kNpos;
    std::size_t at = text.size();
    while (at > 0) {
        if (at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at - 8, 8);
            if (!mayHoldMarkerStart(word)) {
                at -= 8;
                continue;
            }
        }
        for (const std::size_t stop = at >= 8 ? at - 8 : 0; at > stop;) {
            --at;
            const std::uint8_t forms = kMarkerStarts[static_cast<unsigned char>(text[at])];
            if (forms == 0) {
                continue;
            }
            if ((forms & kCentreEndBit) != 0 && lastEnd == kNpos &&
                text.substr(at).starts_with(kCentreEnd)) {
                lastEnd = at;
            }
            if ((forms & kCentreBit) != 0 && text.substr(at).starts_with(kCentreMarker)) {
                return decodeCentreParameter(text, at, lastEnd);
            }
            for (std::size_t f = 0; f < kTodayForms.size(); ++f) {
                if ((forms >> f & 1U) != 0 && !last[f]) {
                    last[f] = readAt(text, at, kTodayForms[f]);
                }
            }
        }
    }
    for (const auto& position : last) {
        if (position) {
            return {position->lat, position->lon, false};
        }
    }
    // Short links among others name no position until the network resolves
    // them; they hold no "&sp" either, and fail here.
    return decodeWithoutCentreMarker(text, lastEnd);
}

} // namespace maillor
