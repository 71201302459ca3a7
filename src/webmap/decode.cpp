#include "webmap/decode.h"

#include "convert/decimal.h"
#include "webmap/addresses.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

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

// Whether marker (a literal, so its length is known while compiling) stands at
// this place of text.
template <std::size_t size>
bool standsAt(string_view text, std::size_t at, const char (&marker)[size]) {
    constexpr std::size_t length = size - 1;
    return text.size() - at >= length && std::memcmp(text.data() + at, marker, length) == 0;
}

// The text from just after the last startMarker up to the last endMarker.
// Without a start marker the cut begins as if the marker stood one character
// before the text, which is how such text has always been read. Nothing when
// the end marker is missing or lies before the start.
//
// One pass from the end, looking at each byte once: the first occurrence of a
// marker met is its last one, and a start marker met before any end marker
// leaves the end before the start. The markers are literals so that a byte
// that begins neither costs two comparisons, not a call.
template <std::size_t startSize, std::size_t endSize>
std::optional<string_view> cutBetween(string_view text, const char (&startMarker)[startSize],
                                      const char (&endMarker)[endSize]) {
    constexpr std::size_t startLength = startSize - 1;
    static_assert(startLength > 0 && endSize > 1);
    std::size_t end = kNpos;
    for (std::size_t at = text.size(); at-- > 0;) {
        const char c = text[at];
        if (c != startMarker[0] && c != endMarker[0]) {
            continue;
        }
        if (end == kNpos && standsAt(text, at, endMarker)) {
            end = at;
        }
        if (standsAt(text, at, startMarker)) {
            const std::size_t start = at + startLength;
            if (end == kNpos || end < start) {
                return std::nullopt;
            }
            return text.substr(start, end - start);
        }
    }
    if (end == kNpos || end < startLength - 1) {
        return std::nullopt;
    }
    return text.substr(startLength - 1, end - (startLength - 1));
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

    bool atEnd() const { return rest_.empty(); }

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

// The position alone, as the map's own menu copies it: "48.858370, 2.294481",
// and nothing else in the text but blanks and line ends. Both numbers must
// carry a decimal point, so that a French decimal comma ("45,5") is never read
// as a latitude and a longitude.
std::optional<LatLon> readCopiedPosition(string_view text) {
    constexpr string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == kNpos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    const std::size_t comma = text.find(',');
    if (comma == kNpos || text.substr(0, comma).find('.') == kNpos ||
        text.substr(comma).find('.') == kNpos) {
        return std::nullopt;
    }
    Cursor cursor(text);
    const auto position = readPair(cursor);
    if (!position || !cursor.atEnd()) {
        return std::nullopt;
    }
    return position;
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

// The Google Maps markers by their first and by their second byte: bit f for
// form f of kTodayForms, kCentreBit for "&ll=", kCentreEndBit for "&sp". Two
// tables small enough to stay in the nearest cache: a marker of a kind may
// start only where both bytes carry its bit.
constexpr std::uint8_t kCentreBit = 0x80;
constexpr std::uint8_t kCentreEndBit = 0x40;
static_assert(kTodayForms.size() < 7);

using ByteTable = std::array<std::uint8_t, 256>;

constexpr void mark(ByteTable& table, string_view marker, std::size_t byte, unsigned bit) {
    table[static_cast<unsigned char>(marker[byte])] |= static_cast<std::uint8_t>(bit);
}

constexpr ByteTable markerBytes(std::size_t byte) {
    ByteTable table{};
    mark(table, kCentreMarker, byte, kCentreBit);
    mark(table, kCentreEnd, byte, kCentreEndBit);
    for (std::size_t f = 0; f < kTodayForms.size(); ++f) {
        for (const string_view marker : kTodayForms[f].markers) {
            if (!marker.empty()) {
                mark(table, marker, byte, 1U << f);
            }
        }
    }
    return table;
}

constexpr ByteTable kFirstBytes = markerBytes(0);
constexpr ByteTable kSecondBytes = markerBytes(1);

// The kinds of marker that may start at this place; every marker has two bytes at least.
std::uint8_t mayStart(string_view text, std::size_t at) {
    if (at + 1 >= text.size()) {
        return 0;
    }
    return kFirstBytes[static_cast<unsigned char>(text[at])] &
           kSecondBytes[static_cast<unsigned char>(text[at + 1])];
}

constexpr std::uint64_t kOnes = 0x0101010101010101U;
constexpr std::uint64_t kHighs = 0x8080808080808080U;

// What the scan still looks for: "&ll=", "&sp" and the markers of the first
// `forms` forms. Once a form has given a position, the forms after it can no
// longer change the result, and their markers need no longer stop the scan.
struct Wanted {
    std::uint8_t bits = 0;                   // of the marker tables
    std::array<std::uint64_t, 8> repeated{}; // each first byte, in all eight lanes
    std::size_t count = 0;
};

constexpr Wanted wanted(std::size_t forms) {
    Wanted w{};
    w.bits = static_cast<std::uint8_t>(kCentreBit | kCentreEndBit | ((1U << forms) - 1));
    for (std::size_t b = 0; b < kFirstBytes.size(); ++b) {
        if ((kFirstBytes[b] & w.bits) != 0) {
            w.repeated[w.count++] = kOnes * b;
        }
    }
    return w;
}

template <std::size_t... forms>
constexpr std::array<Wanted, sizeof...(forms)> wantedTable(std::index_sequence<forms...>) {
    return {wanted(forms)...};
}

// kWanted[n]: while only forms before n may still change the result.
constexpr auto kWanted = wantedTable(std::make_index_sequence<kTodayForms.size() + 1>());

// Bit 7 of each byte of word set where the byte is one of the wanted first
// bytes, and maybe wrongly in a byte just above such a byte. fixedCount is w.count when
// known while compiling (so that the loop unrolls), else 0.
template <std::size_t fixedCount>
std::uint64_t firstByteLanes(std::uint64_t word, const Wanted& w) {
    const std::size_t count = fixedCount == 0 ? w.count : fixedCount;
    std::uint64_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t x = word ^ w.repeated[i];
        found |= (x - kOnes) & ~x;
    }
    return found & kHighs;
}

// The offset in word of the last of its eight bytes marked in lanes, as the
// bytes lie in memory.
std::size_t lastLane(std::uint64_t lanes) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(63 - std::countl_zero(lanes)) / 8;
    } else {
        return 7 - static_cast<std::size_t>(std::countr_zero(lanes)) / 8;
    }
}

std::uint64_t withoutLane(std::uint64_t lanes, std::size_t lane) {
    if constexpr (std::endian::native == std::endian::little) {
        return lanes & ~(std::uint64_t{0x80} << (8 * lane));
    } else {
        return lanes & ~(std::uint64_t{0x80} << (8 * (7 - lane)));
    }
}

// The last place before end where a wanted marker may start, kNpos when there
// is none. Most of a page is passed over eight bytes at a time.
template <std::size_t fixedCount>
std::size_t previousCandidateOf(string_view text, std::size_t end, const Wanted& w) {
    for (; end >= 8; end -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + end - 8, 8);
        for (std::uint64_t lanes = firstByteLanes<fixedCount>(word, w); lanes != 0;) {
            const std::size_t lane = lastLane(lanes);
            if ((mayStart(text, end - 8 + lane) & w.bits) != 0) {
                return end - 8 + lane;
            }
            lanes = withoutLane(lanes, lane);
        }
    }
    while (end > 0) {
        --end;
        if ((mayStart(text, end) & w.bits) != 0) {
            return end;
        }
    }
    return kNpos;
}

std::size_t previousCandidate(string_view text, std::size_t end, const Wanted& w) {
    switch (w.count) {
    case 1:
        return previousCandidateOf<1>(text, end, w);
    case 2:
        return previousCandidateOf<2>(text, end, w);
    case 3:
        return previousCandidateOf<3>(text, end, w);
    case 4:
        return previousCandidateOf<4>(text, end, w);
    default:
        return previousCandidateOf<0>(text, end, w);
    }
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
        auto cut = cutBetween(text, "?c=", "&z=");
        // Without "?c=" the cut starts at the third character, inside the
        // address, and the longitude would read as 0: an address whose
        // position follows another parameter carries it after "&c=". With
        // neither marker, this cut is the same as the first.
        if (cut && cut->data() == text.data() + 2) {
            cut = cutBetween(text, "&c=", "&z=");
        }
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
    std::optional<LatLon> found; // of form `forms`, the best met so far
    std::size_t forms = kTodayForms.size();
    std::size_t lastEnd = kNpos;
    for (std::size_t at = text.size();
         (at = previousCandidate(text, at, kWanted[forms])) != kNpos;) {
        const std::uint8_t starts = mayStart(text, at);
        if ((starts & kCentreEndBit) != 0 && lastEnd == kNpos &&
            text.substr(at).starts_with(kCentreEnd)) {
            lastEnd = at;
        }
        if ((starts & kCentreBit) != 0 && text.substr(at).starts_with(kCentreMarker)) {
            return decodeCentreParameter(text, at, lastEnd);
        }
        for (std::size_t f = 0; f < forms; ++f) {
            if ((starts >> f & 1U) == 0) {
                continue;
            }
            if (const auto position = readAt(text, at, kTodayForms[f])) {
                found = position;
                forms = f;
                break;
            }
        }
    }
    if (found) {
        return {found->lat, found->lon, false};
    }
    if (const auto copied = readCopiedPosition(text); copied && inRange(*copied)) {
        return {copied->lat, copied->lon, false};
    }
    // Short links among others name no position until the network resolves
    // them; they hold no "&sp" either, and fail here.
    return decodeWithoutCentreMarker(text, lastEnd);
}

} // namespace maillor
