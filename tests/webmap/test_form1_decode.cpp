// The two decoding buttons in the window: a copied portal address, portal page
// text or Google Maps address fills the degree fields, with dot decimals, and
// what the failures leave in the fields.

#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace maillor;
using enum ControlId;

namespace {

using Triple = std::array<std::string, 3>;

struct DecodeRow {
    const char* name;
    int button; // 0 Geoportail => coord, 1 GoogleMap => coord
    const char* separator;
    std::string clipboard;
    Triple lat; // Text3(0..2) afterwards
    Triple lon; // Text4(0..2) afterwards
    int beeps;
};

// Every row starts from all eight fields filled. Emptying them leaves one
// trace: the latitude minutes emptied while the longitude degrees are
// already empty give those their "0" partner.
const Triple kEmptiedLat{"", "", ""};
const Triple kEmptiedLon{"0", "", ""};
const std::string kPortal = "https://www.geoportail.gouv.fr/carte?c=2.3522219,48.856614&z=0.000011"
                            "&l0=ORTHOIMAGERY.ORTHOPHOTOS::GEOPORTAIL:OGC:WMTS(1)&permalink=yes";
const std::string kPageText = "<script>viewer.addFavoriteMarker(-1.5537,47.2184,'Nantes');"
                              "interfaceViewer.refresh();</script>";
const std::string kGoogle =
    "http://maps.google.fr/maps?f=q&hl=fr&q=paris&ll=48.856614,2.352222&spn=0.01,0.02&t=h";

// What the window adds to the decoders (whose cases are in test_decode.cpp):
// the numbers written with dot decimals in either locale, 0 / 0 for a text
// without a marker, what a failure leaves in the fields, and a latitude
// written before the longitude fails.
const DecodeRow kDecode[] = {
    {"portal address, dot locale",
     0,
     ".",
     kPortal,
     {"48.856614", "", ""},
     {"2.3522219", "", ""},
     0},
    {"portal address, comma locale",
     0,
     ",",
     kPortal,
     {"48.856614", "", ""},
     {"2.3522219", "", ""},
     0},
    {"portal page text, comma locale",
     0,
     ",",
     kPageText,
     {"47.2184", "", ""},
     {"-1.5537", "", ""},
     0},
    {"portal, no marker: 0 / 0", 0, ".", "bonjour", {"0", "", ""}, {"0", "", ""}, 0},
    {"portal address without &z=", 0, ".", "https://www.geoportail.gouv.fr/carte?c=2.35,48.85",
     kEmptiedLat, kEmptiedLon, 1},

    {"Google &ll= address, dot locale",
     1,
     ".",
     kGoogle,
     {"48.856614", "", ""},
     {"2.352222", "", ""},
     0},
    {"Google &ll= address, comma locale",
     1,
     ",",
     kGoogle,
     {"48.856614", "", ""},
     {"2.352222", "", ""},
     0},
    {"today's Google place address",
     1,
     ",",
     "https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2922926,17z/"
     "data=!3m1!4b1!4m6!3m5!1s0x47e66e2964e34e2d:0x8ddca9ee380ef7e0!8m2!3d48.8583701"
     "!4d2.2944813!16zL20vMDJqODE",
     {"48.8583701", "", ""},
     {"2.2944813", "", ""},
     0},
    {"&ll= with one number: the latitude, then a beep",
     1,
     ",",
     "http://maps.google.fr/maps?&ll=48.85&spn=0.01",
     {"48.85", "", ""},
     {"0", "", ""},
     1},
    {"Google, no marker", 1, ".", "bonjour", kEmptiedLat, kEmptiedLon, 1},
};

} // namespace

TEST(DecodeButtons, Decodes) {
    for (const DecodeRow& row : kDecode) {
        SCOPED_TRACE(row.name);
        FormFixture f(row.separator);
        Form1& w = f.form;
        f.fill("50,95", "-1,1", {"1", "2", "3"}, {"4", "5", "6"});
        f.services.clipboard = row.clipboard;

        w.Command4_Click(row.button);

        EXPECT_EQ(f.lat(), row.lat);
        EXPECT_EQ(f.lon(), row.lon);
        EXPECT_EQ(f.services.beeps, row.beeps);
        EXPECT_TRUE(f.services.messages.empty());
        // The degree writes emptied the grads; decoding computes nothing.
        EXPECT_EQ(w.Text1->text(), "");
        EXPECT_EQ(w.Text2->text(), "");
        for (const Triple& triple : {f.lat(), f.lon()})
            for (const std::string& text : triple)
                EXPECT_TRUE(text.find("inf") == std::string::npos &&
                            text.find("nan") == std::string::npos)
                    << text;
        // The clipboard is only read.
        EXPECT_EQ(f.services.clipboard, row.clipboard);
        EXPECT_FALSE(f.services.clipboardCleared);
    }
}

TEST(DecodeButtons, DecodedWritesRunTheChangeRule) {
    // After a computation only the written fields change: the grads and the
    // mesh code go, Compute comes back.
    FormFixture f;
    Form1& w = f.form;
    w.Command1_Click();
    ASSERT_EQ(w.Label1->caption(), "20 31 B");
    ASSERT_FALSE(w.Command1->enabled());
    f.services.clipboard = "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=12";

    ASSERT_TRUE(f.window->click(Command4_0));

    EXPECT_EQ(f.lat(), (Triple{"48.85", "", ""}));
    EXPECT_EQ(f.lon(), (Triple{"2.35", "", ""}));
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_EQ(w.Text2->text(), "");
    EXPECT_EQ(w.Label1->caption(), "");
    EXPECT_TRUE(w.Command1->enabled());
    EXPECT_TRUE(w.Text3[1]->enabled());
    EXPECT_TRUE(w.Text4[1]->enabled());
    EXPECT_TRUE(w.ClearOnEdit);
}

TEST(DecodeButtons, OtherIndexDoesNothing) {
    FormFixture f;
    f.fill("50,95", "-1,1", {"1", "2", "3"}, {"4", "5", "6"});
    f.services.clipboard = "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=12";
    f.form.Command4_Click(2);
    EXPECT_EQ(f.form.Text1->text(), "50,95");
    EXPECT_EQ(f.lat(), (Triple{"1", "2", "3"}));
    EXPECT_EQ(f.lon(), (Triple{"4", "5", "6"}));
    EXPECT_EQ(f.services.beeps, 0);
}

namespace {

struct RoundTripRow {
    const char* name;
    int service; // 0 Geoportail, 1 Google Maps
    const char* separator;
    Triple lat; // as typed: degrees, minutes, seconds
    Triple lon;
    const char* latDecoded;
    const char* lonDecoded;
};

const RoundTripRow kRoundTrips[] = {
    {"Geoportail 48,85 / -1,1", 0, ",", {"48,85", "", ""}, {"-1,1", "", ""}, "48.85", "-1.1"},
    {"Geoportail 45.855 / 1.34722917",
     0,
     ".",
     {"45.855", "", ""},
     {"1.34722917", "", ""},
     "45.855",
     "1.34722917"},
    {"Geoportail 47 13 6 / -1 33 0",
     0,
     ",",
     {"47", "13", "6"},
     {"-1", "33", "0"},
     "47.2183333333333",
     "-0.45"},
    {"Google Maps 48,85 / -1,1", 1, ",", {"48,85", "", ""}, {"-1,1", "", ""}, "48.85", "-1.1"},
    {"Google Maps -33.9 / 18.4", 1, ".", {"-33.9", "", ""}, {"18.4", "", ""}, "-33.9", "18.4"},
};

} // namespace

TEST(DecodeButtons, LinkOfTheWindowDecodesBack) {
    for (const RoundTripRow& row : kRoundTrips) {
        SCOPED_TRACE(row.name);
        FormFixture f(row.separator);
        Form1& w = f.form;
        f.fill("", "", row.lat, row.lon);
        if (row.service == 0)
            w.OpenGeoportail();
        else
            w.OpenGoogleMap();
        ASSERT_EQ(f.services.opened.size(), 1u);

        f.services.clipboard = f.services.opened.front();
        w.Command4_Click(row.service);

        EXPECT_EQ(f.lat(), (Triple{row.latDecoded, "", ""}));
        EXPECT_EQ(f.lon(), (Triple{row.lonDecoded, "", ""}));
        EXPECT_EQ(f.services.beeps, 0);
    }
}
