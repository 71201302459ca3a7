#include "webmap/decode.h"
#include "webmap/links.h"

#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

using OptDouble = std::optional<double>;
constexpr std::nullopt_t none = std::nullopt;

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Ten megabytes of page text, commas and dots included, before or after the marker.
std::string filler() {
    return repeated("Lorem ipsum, dolor sit amet. 48.85 2.35 ", 256 * 1024);
}

// The values are read from text, so they must come out exactly.
void expectDecoded(const maillor::Decoded& got, OptDouble lat, OptDouble lon, bool failed) {
    EXPECT_EQ(got.failed, failed);
    EXPECT_EQ(got.lat.has_value(), lat.has_value());
    EXPECT_EQ(got.lon.has_value(), lon.has_value());
    if (got.lat && lat) {
        EXPECT_TRUE(std::isfinite(*got.lat));
        EXPECT_EQ(*got.lat, *lat);
    }
    if (got.lon && lon) {
        EXPECT_TRUE(std::isfinite(*got.lon));
        EXPECT_EQ(*got.lon, *lon);
    }
}

struct DecodeRow {
    const char* name;
    std::string text;
    OptDouble lat;
    OptDouble lon;
    bool failed;
};

TEST(Decode, Geoportail) {
    const DecodeRow rows[] = {
        {"?c=2.3522219,48.856614&z=0.000011&l=…",
         "https://www.geoportail.gouv.fr/carte?c=2.3522219,48.856614&z=0.000011"
         "&l=GEOGRAPHICALGRIDSYSTEMS.PLANIGNV2$GEOPORTAIL:OGC:WMTS(1)"
         "&permalink=yes",
         48.856614, 2.3522219, false},
        {"cartes.gouv.fr ?c=2.35,48.85&z=15",
         "https://cartes.gouv.fr/explorer-les-cartes?c=2.35,48.85&z=15"
         "&l=GEOGRAPHICALGRIDSYSTEMS.PLANIGNV2$GEOPORTAIL:OGC:WMTS(1)"
         "&permalink=yes",
         48.85, 2.35, false},
        {"addFavoriteMarker(-1.5537,47.2184,…);interfaceViewer",
         "<script>viewer.addFavoriteMarker(-1.5537,47.2184,…);"
         "interfaceViewer.show();</script>",
         47.2184, -1.5537, false},
        {"two ?c=", "https://www.geoportail.gouv.fr/carte?c=1.1,45.1&back=?c=2.35,48.85&z=15",
         48.85, 2.35, false},
        {"two &z=", "https://www.geoportail.gouv.fr/carte?c=2.35&z=1,48.85&z=15", 48.85, 2.35,
         false},
        {"two addFavoriteMarker(",
         "addFavoriteMarker(1.5,45.5);interfaceViewer "
         "addFavoriteMarker(-1.5537,47.2184);interfaceViewer",
         47.2184, -1.5537, false},
        {"address then page text",
         "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15 "
         "addFavoriteMarker(-1.5537,47.2184);interfaceViewer",
         48.85, 2.35, false},
        {"?c=2,35,48,85 dot only", "https://www.geoportail.gouv.fr/carte?c=2,35,48,85&z=15", 35.0,
         2.0, false},
        {"?c=,48.85 built without longitude",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=,48.85"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes",
         48.85, 0.0, false},
        // No "addFavoriteMarker(": the cut starts where the parenthesis would have.
        {"addFavoriteMarker without (", "addFavoriteMarker-1.5537,47.2184);interfaceViewer",
         47.2184, -1.5537, false},
        {"&c= after another parameter",
         "https://www.geoportail.gouv.fr/carte?l0=ORTHOIMAGERY.ORTHOPHOTOS::GEOPORTAIL:OGC:WMTS(1)"
         "&c=-1.5537,47.2184&z=15&permalink=yes",
         47.2184, -1.5537, false},
        {"?c= wins over a later &c=",
         "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&back=x&c=1.1,45.1&z=15", 48.85, 2.35,
         false},
        {"&c= after the last &z=", "https://www.geoportail.gouv.fr/carte?x=1,2&z=15&c=2.35,48.85",
         none, none, true},
        // No "?c=" nor "&c=": the cut starts at the third character, so the first element is the
        // address.
        {"?C= case-sensitive", "https://www.geoportail.gouv.fr/carte?C=2.35,48.85&z=15", 48.85, 0.0,
         false},
        {"AddFavoriteMarker case-sensitive", "AddFavoriteMarker(-1.5537,47.2184);interfaceViewer",
         0.0, 0.0, false},
        {"Bonjour", "Bonjour", 0.0, 0.0, false},
        {"empty", "", 0.0, 0.0, false},
        {"google ?q=48.85%2C2.35", "https://www.google.com/maps?q=48.85%2C2.35", 0.0, 0.0, false},

        {"no &z=", "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&permalink=yes", none, none,
         true},
        {"?C= and &Z= upper case", "https://www.geoportail.gouv.fr/carte?C=2.35,48.85&Z=12", none,
         none, true},
        {"&z= before ?c=", "https://www.geoportail.gouv.fr/carte?x=1&z=15?c=2.35,48.85", none, none,
         true},
        {"?c= after the last &z=",
         "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15&back=?c=1.1,45.1", none, none,
         true},
        {"&z cut short at the end", "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z", none,
         none, true},
        {"addFavoriteMarker( after the last );interfaceViewer",
         "addFavoriteMarker(1.5,45.5);interfaceViewer addFavoriteMarker(-1.5537,47.2184)", none,
         none, true},
        {"?c=2.35&z= one element", "https://www.geoportail.gouv.fr/carte?c=2.35&z=15", none, none,
         true},
        {"?c=&z= empty position", "https://www.geoportail.gouv.fr/carte?c=&z=15", none, none, true},
        {"addFavoriteMarker( without );interfaceViewer",
         "addFavoriteMarker(-1.5537,47.2184);interface", none, none, true},
        {"addFavoriteMarker(-1.5537) one element", "addFavoriteMarker(-1.5537);interfaceViewer",
         none, none, true},
        {"?c=1e400,48.85", "https://www.geoportail.gouv.fr/carte?c=1e400,48.85&z=15", none, none,
         true},
        {"addFavoriteMarker(-1.5537,1e400)", "addFavoriteMarker(-1.5537,1e400);interfaceViewer",
         none, none, true},
        {"?c= 400 digits",
         "https://www.geoportail.gouv.fr/carte?c=2.35," + std::string(400, '9') + "&z=15", none,
         none, true},
    };
    for (const DecodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        expectDecoded(maillor::decodeGeoportail(row.text), row.lat, row.lon, row.failed);
    }
}

TEST(Decode, GoogleMap) {
    const DecodeRow rows[] = {
        // Older addresses.
        {"&ll=48.856614,2.352222&spn=0.01,0.02",
         "https://maps.google.fr/maps?hl=fr&ie=UTF8"
         "&ll=48.856614,2.352222&spn=0.01,0.02&t=m&z=15",
         48.856614, 2.352222, false},
        {"two &ll=",
         "https://maps.google.fr/maps?hl=fr&ll=1.5,1.5&spn=1,1"
         "&ll=48.856614,2.352222&spn=0.01,0.02",
         48.856614, 2.352222, false},
        {"&ll= before today's forms",
         "https://www.google.com/maps/@1.5,1.5,15z?hl=fr&ll=48.85,2.35&spn=0.1,0.1", 48.85, 2.35,
         false},
        {"&ll= without &sp", "https://maps.google.fr/maps?hl=fr&ll=48.856614,2.352222&z=15", none,
         none, true},
        {"&sp only before &ll=",
         "https://maps.google.fr/maps?hl=fr&spn=0.01,0.02&ll=48.85,2.35&z=15", none, none, true},
        {"failing &ll= read alone", "https://www.google.com/maps/@48.85,2.35,15z?hl=fr&ll=48.85",
         none, none, true},
        {"&ll=48.856614&spn latitude only",
         "https://maps.google.fr/maps?hl=fr&ll=48.856614&spn=0.01", 48.856614, none, true},
        {"&ll=&spn empty", "https://maps.google.fr/maps?hl=fr&ll=&spn=0.01", none, none, true},
        {"&ll=1e400,2.35", "https://maps.google.fr/maps?ll=0,0&ll=1e400,2.35&spn=0.01", none, none,
         true},
        {"&ll=48.85,1e400", "https://maps.google.fr/maps?hl=fr&ll=48.85,1e400&spn=0.01", 48.85,
         none, true},
        {"&ll= 400 digits",
         "https://maps.google.fr/maps?hl=fr&ll=" + std::string(400, '9') + ",2.35&spn=0.01", none,
         none, true},

        // Text without "&ll=" that no form of today reads: from its fourth
        // character up to the last "&sp", latitude then longitude.
        {"ll=48.85,2.35&spn=0.1", "ll=48.85,2.35&spn=0.1", 48.85, 2.35, false},
        {"ll=1.5&spn=0.1,2.5&sp, cut at the last &sp", "ll=1.5&spn=0.1,2.5&sp", 1.5, 2.5, false},
        // The first element is the start of the address, which reads as 0.
        {"&LL= case-sensitive", "https://maps.google.fr/maps?hl=fr&LL=48.85,2.35&spn=0.01,0.02",
         0.0, 2.35, false},
        {"/@91.5,2.35,15z&spn=1, off the Earth for today's form",
         "https://www.google.com/maps/@91.5,2.35,15z&spn=1", 0.0, 2.35, false},
        {"/@48.85,2.35,15z&spn=1, today's form first",
         "https://www.google.com/maps/@48.85,2.35,15z&spn=1", 48.85, 2.35, false},
        {"xx=95,200&spn=1, no range check", "xx=95,200&spn=1", 95.0, 200.0, false},
        {"xx=48.85&spn=1 latitude only", "xx=48.85&spn=1", 48.85, none, true},
        {"xx=1e400,2.35&spn=1", "xx=1e400,2.35&spn=1", none, none, true},
        {"xx=48.85,1e400&spn=1", "xx=48.85,1e400&spn=1", 48.85, none, true},

        // Today's addresses, one or more of each form.
        {"!3d48.8583701!4d2.2944813",
         "https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2918064,17z"
         "/data=!3m1!4b1!4m6!3m5!1s0x47e66e2964e34e2d:0x8ddca9ee380ef7e0!8m2"
         "!3d48.8583701!4d2.2944813!16zL20vMDJqODE?entry=ttu",
         48.8583701, 2.2944813, false},
        {"?q=48.85%2C2.35", "https://www.google.com/maps?q=48.85%2C2.35", 48.85, 2.35, false},
        {"?api=1&query=48.85,2.35", "https://www.google.com/maps/search/?api=1&query=48.85,2.35",
         48.85, 2.35, false},
        {"?q=loc:+48.8566+,+-1.5537", "https://maps.google.com/maps?q=loc:+48.8566+,+-1.5537&z=12",
         48.8566, -1.5537, false},
        {"?q= 45.5 %2C 1.5", "https://www.google.com/maps?q= 45.5 %2C 1.5", 45.5, 1.5, false},
        {"/maps/place/48.8583701,2.2944813",
         "https://www.google.com/maps/place/48.8583701,2.2944813", 48.8583701, 2.2944813, false},
        {"/maps/search/48.856614,+2.352222",
         "https://www.google.com/maps/search/48.856614,+2.352222?entry=tts", 48.856614, 2.352222,
         false},
        {"/@48.8566,2.3522,13.5z", "https://www.google.com/maps/@48.8566,2.3522,13.5z", 48.8566,
         2.3522, false},
        {"/@45.8326,6.8652,642m", "https://www.google.com/maps/@45.8326,6.8652,642m/data=!3m1!1e3",
         45.8326, 6.8652, false},
        {"/@-22.9068,-43.1729,15z", "https://www.google.com/maps/@-22.9068,-43.1729,15z?entry=ttu",
         -22.9068, -43.1729, false},

        // Several forms in one text: the preferred one wins.
        {"place path before view",
         "https://www.google.com/maps/place/48.8583701,2.2944813"
         "/@48.858,2.29,17z",
         48.8583701, 2.2944813, false},
        {"query before search path", "https://www.google.com/maps/search/45.5,1.5?q=48.85,2.35",
         48.85, 2.35, false},
        {"place name then /@48.8583701,2.2944813,17z",
         "https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2944813,17z", 48.8583701,
         2.2944813, false},
        {"search words and ?q=Paris then /@48.85,2.35,15z",
         "https://www.google.com/maps/search/restaurants/@48.85,2.35,15z?q=Paris", 48.85, 2.35,
         false},
        {"degrees-minutes place then view",
         "https://www.google.com/maps/place/"
         "48%C2%B051'30.0%22N+2%C2%B017'40.2%22E/@48.858333,2.2945,17z",
         48.858333, 2.2945, false},
        {"!3d out of range then view",
         "https://www.google.com/maps/place/X/@48.85,2.35,15z/data=!3d95.1!4d2.29", 48.85, 2.35,
         false},

        // Several occurrences of one form: the last valid one.
        {"two !3d", "https://www.google.com/maps/data=!3d48.1!4d2.1!8m2!3d48.2!4d2.2", 48.2, 2.2,
         false},
        {"two !3d last out of range",
         "https://www.google.com/maps/data=!3d48.1!4d2.1!8m2!3d400!4d2", 48.1, 2.1, false},
        {"q= then query=", "https://www.google.com/maps/search/?api=1&q=1.5,1.5&query=48.85,2.35",
         48.85, 2.35, false},
        // Links write positions below 0.0001 with an exponent.
        {"?q=45.83753%2C-1.902702223E-05",
         "https://www.google.com/maps?q=45.83753%2C-1.902702223E-05", 45.83753, -1.902702223e-05,
         false},
        {"?q=2E-05%2C0", "https://www.google.com/maps?q=2E-05%2C0", 2e-05, 0.0, false},
        {"?q=-90,-180 limits", "https://www.google.com/maps?q=-90,-180", -90.0, -180.0, false},

        // Nothing to read: no valid form of today, and no "&sp" after the
        // third character for the cut.
        {"/@91.5,2.35,15z", "https://www.google.com/maps/@91.5,2.35,15z", none, none, true},
        {"?q=48.85,180.5", "https://www.google.com/maps?q=48.85,180.5", none, none, true},
        {"?q=-,2.35", "https://www.google.com/maps?q=-,2.35", none, none, true},
        {"?q=48.85", "https://www.google.com/maps?q=48.85", none, none, true},
        {"?q=48.85%2C built without longitude", "https://www.google.com/maps?q=48.85%2C", none,
         none, true},
        {"?q= built without latitude", "https://www.google.com/maps?q= ", none, none, true},
        {"/@48.85.1,2.35,15z", "https://www.google.com/maps/@48.85.1,2.35,15z", none, none, true},
        {"/@48.85,2.35 without zoom", "https://www.google.com/maps/@48.85,2.35", none, none, true},
        {"?faq=48.85,2.35", "https://example.com/?faq=48.85,2.35", none, none, true},
        {"?q=1e400,2.35", "https://www.google.com/maps?q=1e400,2.35", none, none, true},
        {"?q= 400 digits", "https://www.google.com/maps?q=" + std::string(400, '9') + ",2.35", none,
         none, true},
        // The position alone, as the map's right-click menu copies it.
        {"48.858370, 2.294481 copied from the menu", "48.858370, 2.294481", 48.858370, 2.294481,
         false},
        {"-21.115141,55.536384 without a blank", "-21.115141,55.536384", -21.115141, 55.536384,
         false},
        {"48.85, 2.35 between blanks and a line end", "  48.85, 2.35\r\n", 48.85, 2.35, false},
        {"a name line then 48.858370, 2.294481", "Tour Eiffel\n48.858370, 2.294481", none, none,
         true},
        {"45,5 a French decimal comma", "45,5", none, none, true},
        {"48, 2.35 whole latitude", "48, 2.35", none, none, true},
        {"48.85, 2.35 Paris with words", "48.85, 2.35 Paris", none, none, true},
        {"95.5, 2.35 beyond the pole", "95.5, 2.35", none, none, true},
        {"48.85, 2.35, 1.5 three numbers", "48.85, 2.35, 1.5", none, none, true},
        {"maps.app.goo.gl short link", "https://maps.app.goo.gl/8fT3kQb2XyZ1Ab7", none, none, true},
        {"portal address", "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15", none, none,
         true},
        {"Bonjour", "Bonjour", none, none, true},
        // "&sp" only among the three characters dropped.
        {"&spn=1,2", "&spn=1,2", none, none, true},
        // The cut is empty, so it holds no latitude.
        {"abc&spn=1", "abc&spn=1", none, none, true},
        // Shorter than the three characters dropped.
        {"ab", "ab", none, none, true},
        // Characters, not bytes: é is two bytes of UTF-8, € three.
        {"é12,3&sp",
         "\xC3\xA9"
         "12,3&sp",
         0.0, 3.0, false},
        {"€€€4,5&sp",
         "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
         "4,5&sp",
         4.0, 5.0, false},
        {"é2&sp, a cut shorter than its bytes",
         "\xC3\xA9"
         "2&sp",
         none, none, true},
        {"empty", "", none, none, true},
    };
    for (const DecodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        expectDecoded(maillor::decodeGoogleMap(row.text), row.lat, row.lon, row.failed);
    }
}

// Links built by this program read back to the position written into them.
TEST(Decode, RoundTrip) {
    struct Row {
        const char* name;
        double lat;
        double lon;
        const char* separator;
    };
    const Row rows[] = {
        {"48.85 2.35 dot", 48.85, 2.35, "."},
        {"48.85 2.35 comma", 48.85, 2.35, ","},
        {"47.2184 -1.5537 comma", 47.2184, -1.5537, ","},
        {"-33.8688 151.2093 dot", -33.8688, 151.2093, "."},
        {"-22.9068 -43.1729 comma", -22.9068, -43.1729, ","},
        {"45.83753 1.275315 comma", 45.83753, 1.275315, ","},
        {"0 0 dot", 0.0, 0.0, "."},
        {"1e-05 -1.902702223e-05 comma", 1e-05, -1.902702223e-05, ","},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string portal = maillor::geoportailLink(row.lon, row.lat, row.separator);
        expectDecoded(maillor::decodeGeoportail(portal), row.lat, row.lon, false);
        const std::string google = maillor::googleMapLink(row.lat, row.lon, row.separator);
        expectDecoded(maillor::decodeGoogleMap(google), row.lat, row.lon, false);
    }
}

// Positions far beyond 32,767 characters, and texts packed with markers.
TEST(Decode, LargeText) {
    struct Row {
        const char* name;
        std::string text;
        OptDouble lat;
        OptDouble lon;
        bool failed;
        bool portal; // read by the portal decoder, else by the Google Maps one
    };
    const Row rows[] = {
        {"page text then portal address",
         filler() + "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15&permalink=yes", 48.85,
         2.35, false, true},
        {"page text then addFavoriteMarker(",
         filler() + "addFavoriteMarker(-1.5537,47.2184,…);interfaceViewer", 47.2184, -1.5537, false,
         true},
        {"page text then &ll=",
         filler() + "https://maps.google.fr/maps?hl=fr&ll=48.856614,2.352222&spn=0.01,0.02",
         48.856614, 2.352222, false, false},
        {"place then !3d!3d!3d…", "!3d48.85!4d2.35" + repeated("!3d", 3500000), 48.85, 2.35, false,
         false},
        {"view then /@1,1/@1,1/…", "/@48.85,2.35,15z" + repeated("/@1,1", 2000000), 48.85, 2.35,
         false, false},
        {"ll=48.85,2.35, page text, &spn=1", "ll=48.85,2.35" + filler() + "&spn=1", 48.85, 2.35,
         false, false},
        {"q=1,q=1,…", repeated("q=1,", 2500000), none, none, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectDecoded(row.portal ? maillor::decodeGeoportail(row.text)
                                 : maillor::decodeGoogleMap(row.text),
                      row.lat, row.lon, row.failed);
    }
}

} // namespace
