// The web map buttons in the window: the two links built from the fields, the
// portal's fallback position, the typed mesh, and the connection tests with
// their red notice and message.

#include "colour_print.h"
#include "form_fixture.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace maillor;
using enum ControlId;

namespace {

using Strings = std::vector<std::string>;
using Triple = std::array<std::string, 3>;

const std::string kGeo = "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=";
const std::string kGeoTail =
    "&z=0.00000735680779678839"
    "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29&permalink=yes";
const std::string kGoogle = "https://www.google.com/maps?q=";
const std::string kNotice = "   Internet non connecté  !     ";
const std::string kOffline = "Internet non connecté";

std::string geo(const std::string& lonLat) {
    return kGeo + lonLat + kGeoTail;
}

// Typed in Text5 with "/ MEN" chosen, as the user does it.
void typeMesh(FormFixture& f, const std::string& code) {
    ASSERT_TRUE(f.window->click(Option1_1));
    ASSERT_FALSE(f.form.Option1[0]->selected());
    ASSERT_TRUE(f.window->type(Text5, code));
}

} // namespace

// --- The links built from the fields --------------------------------------

namespace {

enum class Service { Geoportail, Google };

struct LinkRow {
    const char* name;
    Service service;
    const char* separator;
    Triple lat;       // Text3(0..2)
    Triple lon;       // Text4(0..2)
    const char* mesh; // typed with "/ MEN" chosen; empty: "/ coordonnées"
    bool carry;       // Check3
    std::string link;
    Triple latAfter;
    Triple lonAfter;
};

// Degrees alone, minutes and seconds empty.
Triple deg(const char* degrees) {
    return {degrees, "", ""};
}

const Triple kParis = deg("48,85");
const Triple kEast = deg("2,35");
const Triple kFallbackLat = deg("45,83753");
const Triple kFallbackLon = deg("1,275315");
const Triple kNone{"", "", ""};
constexpr Service kGeoportail = Service::Geoportail;
constexpr Service kGoogleMaps = Service::Google;

// clang-format off
const LinkRow kLinks[] = {
    // name, service, separator, lat, lon, mesh, carry, link, lat after, lon after
    {"Geoportail 48,85 / 2,35", kGeoportail, ",", kParis, kEast, "", true,
     geo("2.35,48.85"), kParis, kEast},
    {"Geoportail 48.85 / 2.35, dot locale", kGeoportail, ".", deg("48.85"), deg("2.35"), "", true,
     geo("2.35,48.85"), deg("48.85"), deg("2.35")},
    {"Geoportail longitude -1,1", kGeoportail, ",", kParis, deg("-1,1"), "", true,
     geo("-1.1,48.85"), kParis, deg("-1,1")},
    {"Geoportail 48 30 0 / 2 15 0", kGeoportail, ",", {"48", "30", "0"}, {"2", "15", "0"}, "", true,
     geo("2.25,48.5"), {"48", "30", "0"}, {"2", "15", "0"}},
    {"Geoportail latitude empty: fallback", kGeoportail, ",", kNone, kEast, "", true,
     geo("1.275315,45.83753"), kFallbackLat, kFallbackLon},
    {"Geoportail latitude 0: fallback", kGeoportail, ",", deg("0"), kEast, "", true,
     geo("1.275315,45.83753"), kFallbackLat, kFallbackLon},
    {"Geoportail latitude abc: fallback", kGeoportail, ",", deg("abc"), kEast, "", true,
     geo("1.275315,45.83753"), kFallbackLat, kFallbackLon},
    {"Geoportail latitude 0,5: the comma ends it, fallback", kGeoportail, ",", deg("0,5"), kEast, "", true,
     geo("1.275315,45.83753"), kFallbackLat, kFallbackLon},
    {"Geoportail latitude 0.5: no fallback", kGeoportail, ",", deg("0.5"), kEast, "", true,
     geo("2.35,0.5"), deg("0.5"), kEast},
    {"Geoportail fallback, dot locale", kGeoportail, ".", kNone, deg("2.35"), "", true,
     geo("1.275315,45.83753"), deg("45.83753"), deg("1.275315")},
    {"Geoportail fallback keeps the minutes typed", kGeoportail, ",", {"", "30", ""}, kEast, "", true,
     geo("1.275315,46.33753"), {"45,83753", "30", ""}, kFallbackLon},
    {"Geoportail longitude empty", kGeoportail, ",", kParis, kNone, "", true,
     geo(",48.85"), kParis, kNone},
    {"Geoportail / MEN 2031A carried", kGeoportail, ",", kParis, kEast, "2031A", true,
     geo("1.16722917,45.855"), deg("45,855"), deg("1,16722917")},
    {"Geoportail / MEN 2031A not carried", kGeoportail, ",", kParis, kEast, "2031A", false,
     geo("2.35,48.85"), kParis, kEast},
    // A locale mark other than a comma still reads as the point and leaves as a dot.
    {"Geoportail 48٫85 / -1٫1, mark ٫", kGeoportail, "٫", deg("48٫85"), deg("-1٫1"), "", true,
     geo("-1.1,48.85"), deg("48٫85"), deg("-1٫1")},
    {"Geoportail latitude empty: fallback, mark ٫", kGeoportail, "٫", kNone, kEast, "", true,
     geo("1.275315,45.83753"), deg("45٫83753"), deg("1٫275315")},

    {"Google 48,85 / 2,35", kGoogleMaps, ",", kParis, kEast, "", true,
     kGoogle + "48.85%2C2.35", kParis, kEast},
    {"Google 48.85 / 2.35, dot locale", kGoogleMaps, ".", deg("48.85"), deg("2.35"), "", true,
     kGoogle + "48.85%2C2.35", deg("48.85"), deg("2.35")},
    {"Google longitude -1,1", kGoogleMaps, ",", kParis, deg("-1,1"), "", true,
     kGoogle + "48.85%2C-1.1", kParis, deg("-1,1")},
    {"Google latitude empty: one blank", kGoogleMaps, ",", kNone, kEast, "", true,
     kGoogle + " ", kNone, kEast},
    {"Google latitude 0", kGoogleMaps, ",", deg("0"), kEast, "", true,
     kGoogle + "0%2C2.35", deg("0"), kEast},
    {"Google latitude abc", kGoogleMaps, ",", deg("abc"), kEast, "", true,
     kGoogle + "0%2C2.35", deg("abc"), kEast},
    {"Google latitude 0,5", kGoogleMaps, ",", deg("0,5"), kEast, "", true,
     kGoogle + "0.5%2C2.35", deg("0,5"), kEast},
    // Degrees of 0 mean no position, whatever the minutes; otherwise the
    // minutes add whatever the sign of the degrees.
    {"Google 0 30 / -5 30", kGoogleMaps, ",", {"0", "30", ""}, {"-5", "30", ""}, "", true,
     kGoogle + "0%2C-4.5", {"0", "30", ""}, {"-5", "30", ""}},
    {"Google 45 51 18 / 0,0 0 36", kGoogleMaps, ",", {"45", "51", "18"}, {"0,0", "0", "36"}, "", true,
     kGoogle + "45.855%2C0", {"45", "51", "18"}, {"0,0", "0", "36"}},
    {"Google longitude empty", kGoogleMaps, ",", kParis, kNone, "", true,
     kGoogle + "48.85%2C", kParis, kNone},
    {"Google / MEN 2031A carried", kGoogleMaps, ",", kParis, kEast, "2031A", true,
     kGoogle + "45.855%2C1.16722917", deg("45,855"), deg("1,16722917")},
    {"Google / MEN 2031A not carried", kGoogleMaps, ",", kParis, kEast, "2031A", false,
     kGoogle + "48.85%2C2.35", kParis, kEast},
    {"Google / MEN 2031A carried, mark ٫", kGoogleMaps, "٫", kParis, kEast, "2031A", true,
     kGoogle + "45.855%2C1.16722917", deg("45٫855"), deg("1٫16722917")},
};
// clang-format on

} // namespace

TEST(MapLinks, LinkFromFields) {
    for (const LinkRow& row : kLinks) {
        SCOPED_TRACE(row.name);
        FormFixture f(row.separator);
        f.fill("", "", row.lat, row.lon);
        if (*row.mesh) {
            typeMesh(f, row.mesh);
            f.form.Check3->setChecked(row.carry);
        }

        if (row.service == kGeoportail)
            f.form.OpenGeoportail();
        else
            f.form.OpenGoogleMap();

        EXPECT_EQ(f.services.opened, Strings{row.link});
        EXPECT_EQ(f.lat(), row.latAfter);
        EXPECT_EQ(f.lon(), row.lonAfter);
        EXPECT_EQ(f.services.beeps, 0);
        EXPECT_EQ(f.services.messages, Strings{});
    }
}

TEST(MapLinks, LinkBuiltButNotOpenedWhenNotConnected) {
    struct Row {
        const char* name;
        Service service;
        Triple latAfter;
        Triple lonAfter;
    };
    // Geoportail writes its fallback, Google Maps the carried mesh.
    const Row rows[] = {
        {"Geoportail", kGeoportail, deg("45,83753"), deg("1,275315")},
        {"Google Maps / MEN", kGoogleMaps, deg("45,855"), deg("1,16722917")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormFixture f(",");
        f.fill("", "", kNone, deg("2,35"));
        f.form.WebConnected = false;
        if (row.service == kGeoportail) {
            f.form.OpenGeoportail();
        } else {
            typeMesh(f, "2031A");
            f.form.OpenGoogleMap();
        }
        EXPECT_EQ(f.lat(), row.latAfter);
        EXPECT_EQ(f.lon(), row.lonAfter);
        EXPECT_EQ(f.services.opened, Strings{});
    }
}

// --- The command: the two connection tests --------------------------------

namespace {

// What the notice looked like while its wait was running.
struct NoticeSeen {
    bool seen = false;
    bool visible = false;
    std::string caption;
    Rect geometry{};
    int labelWidth = 0;
    std::string text;
    std::optional<Colour> frameBackground;
    std::optional<Colour> labelBackground;
    std::optional<Colour> labelText;
    int raised = 0;
};

void watchNotice(FormFixture& f, NoticeSeen& seen) {
    f.services.onEvents = [&f, &seen] {
        plain::PlainControl& frame = f.window->frame(FraFlash);
        plain::PlainControl& label = f.window->label(LblflashX);
        seen.seen = true;
        seen.visible = frame.visible();
        seen.caption = frame.caption();
        seen.geometry = frame.geometry();
        seen.labelWidth = label.width();
        seen.text = label.caption();
        seen.frameBackground = frame.backColor();
        seen.labelBackground = label.backColor();
        seen.labelText = label.foreColor();
        seen.raised = frame.raised;
    };
}

struct CommandRow {
    const char* name;
    int index;
    bool connected;
    bool offline;
    bool notice;
    Strings messages;
    Strings opened;
    bool webConnected;
};

// Compute turns the start-up grads 50.95 / -1.1 into 45.855 / 1.34722917.
const std::string kGeoLink = geo("1.34722917,45.855");
const std::string kGoogleLink = kGoogle + "45.855%2C1.34722917";

const CommandRow kCommands[] = {
    {"Geoportail, connected and online", 0, true, false, false, {}, {kGeoLink}, true},
    {"Google Maps, connected and online", 1, true, false, false, {}, {kGoogleLink}, true},
    {"Geoportail, not connected, online", 0, false, false, true, {}, {}, false},
    {"Google Maps, not connected, online", 1, false, false, true, {}, {}, false},
    {"Geoportail, connected, offline", 0, true, true, false, {kOffline}, {}, true},
    {"Google Maps, connected, offline", 1, true, true, false, {kOffline}, {}, true},
    {"Geoportail, not connected, offline", 0, false, true, true, {kOffline}, {}, false},
    {"index 2, connected and online: nothing opened", 2, true, false, false, {}, {}, true},
};

} // namespace

TEST(MapCommand, Outcomes) {
    for (const CommandRow& row : kCommands) {
        SCOPED_TRACE(row.name);
        FormFixture f(",");
        f.services.connected = row.connected;
        f.services.isOffline = row.offline;
        NoticeSeen seen;
        watchNotice(f, seen);

        f.form.Command5_Click(row.index);

        EXPECT_EQ(seen.seen, row.notice);
        if (row.notice) {
            EXPECT_TRUE(seen.visible);
            EXPECT_EQ(seen.text, kNotice);
        } else {
            EXPECT_EQ(f.services.eventTurns, 0);
        }
        EXPECT_FALSE(f.window->frame(FraFlash).visible());
        EXPECT_EQ(f.services.messages, row.messages);
        EXPECT_EQ(f.services.opened, row.opened);
        EXPECT_EQ(f.form.WebConnected, row.webConnected);
        // Compute ran in every case.
        EXPECT_EQ(f.lat(), deg("45,855"));
        EXPECT_EQ(f.lon(), deg("1,34722917"));
        EXPECT_EQ(f.form.Label1->caption(), "20 31 B");
    }
}

TEST(MapCommand, ButtonsRunTheCommand) {
    // The two buttons of the window, clicked: each its own service.
    const struct {
        ControlId button;
        std::string link;
    } rows[] = {{Command5_0, kGeoLink}, {Command5_1, kGoogleLink}};
    for (const auto& row : rows) {
        SCOPED_TRACE(designOf(row.button).caption);
        FormFixture f;
        ASSERT_TRUE(f.window->click(row.button));
        EXPECT_EQ(f.services.opened, Strings{row.link});
    }
}

// --- The notice --------------------------------------------------------------

TEST(MapNotice, Looks) {
    // 3400 by 800 twips for the notice text, the label 3200 wide; centred
    // across the window, its top edge at the window's middle.
    struct Row {
        const char* name;
        int outerWidth; // twips, frame included
        int outerHeight;
        Rect geometry;
    };
    const Row rows[] = {
        {"outer size 6450 x 6270, as built", 6450, 6270, {1525, 3135, 3400, 800}},
        {"outer size 9000 x 4000", 9000, 4000, {2800, 2000, 3400, 800}},
        {"outer size 3000 x 1000, narrower than the notice", 3000, 1000, {-200, 500, 3400, 800}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        f.window->outerWidthTwips = row.outerWidth;
        f.window->outerHeightTwips = row.outerHeight;
        f.services.connected = false;
        NoticeSeen seen;
        watchNotice(f, seen);

        f.form.Command5_Click(0);

        ASSERT_TRUE(seen.seen);
        EXPECT_TRUE(seen.visible);
        EXPECT_EQ(seen.caption, "");
        EXPECT_EQ(seen.geometry, row.geometry);
        EXPECT_EQ(seen.labelWidth, 3200);
        EXPECT_EQ(seen.text, kNotice);
        EXPECT_EQ(seen.frameBackground, Colour::fromRgb(255, 0, 0));
        EXPECT_EQ(seen.labelBackground, Colour::fromRgb(255, 255, 255));
        EXPECT_EQ(seen.labelText, Colour::fromRgb(0, 0, 0));
        // Drawn above the controls it overlaps.
        EXPECT_GE(seen.raised, 1);

        EXPECT_FALSE(f.window->frame(FraFlash).visible());
        EXPECT_EQ(f.window->frame(FraFlash).caption(), "");
    }
}

namespace {

// Runs at every turn of the notice wait and puts itself back for the next
// one: a wait that missed its end would spin for ever on the fake clock, so it
// fails instead.
struct RunawayGuard {
    FormFixture* f;
    void operator()() const {
        if (f->services.eventTurns > 100000)
            throw std::runtime_error("the notice never ends");
        f->services.onEvents = *this;
    }
};

} // namespace

TEST(MapNotice, EndsOnTheClock) {
    struct Row {
        const char* name;
        double start;
        double end;
    };
    // The start is rounded to the second, so half a second asked lasts 0 to 1 s.
    const Row rows[] = {
        {"12:00:00.0 until 12:00:00.5", 43200.0, 43200.5},
        {"12:00:00.4 until 12:00:00.5", 43200.4, 43200.5},
        {"12:00:00.6 until 12:00:01.5", 43200.6, 43201.5},
        {"23:59:59.4 until 23:59:59.5", 86399.4, 86399.5},
        {"23:59:59.6 until 00:00:00.5", 86399.6, 0.5},
        {"23:59:59.8 until 00:00:00.5", 86399.8, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        f.services.connected = false;
        f.services.clock = row.start;
        f.services.tick = 0.01;
        f.services.onEvents = RunawayGuard{&f};

        try {
            f.form.Command5_Click(0);
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << error.what();
            continue;
        }

        const double elapsed = f.services.eventTurns * f.services.tick;
        EXPECT_NEAR(f.services.clock, row.end, 0.011);
        EXPECT_LE(elapsed, 1.0 + 0.011);
        EXPECT_FALSE(f.window->frame(FraFlash).visible());
    }
}

TEST(MapNotice, EndsSoonAfterTheClockJumps) {
    struct Row {
        const char* name;
        double start;
        double jumpTo; // the clock when the first turn of events ends
    };
    const Row rows[] = {
        {"event held from 11:00 until 00:10 the next day", 39600.0, 600.0},
        {"event held from 13:00 until 00:10 the next day", 46800.0, 600.0},
        {"clock set back from 03:00 to 02:00", 10799.8, 7200.0},
        {"clock put forward from 02:00 to 03:00", 7199.8, 10800.0},
        {"event held from 11:00 until 15:00", 39600.0, 54000.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        f.services.connected = false;
        f.services.clock = row.start;
        f.services.tick = 0.01;
        const RunawayGuard guard{&f};
        // A long event inside the wait (a message box left open), or the clock
        // being set, moves the time of day by more than a turn.
        f.services.onEvents = [&f, &guard, jumpTo = row.jumpTo] {
            f.services.clock = jumpTo;
            f.services.onEvents = guard;
        };

        try {
            f.form.Command5_Click(0);
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << error.what();
            continue;
        }

        // Apart from the event, no longer than the half second asked plus the rounding.
        EXPECT_GE(f.services.clock, row.jumpTo);
        EXPECT_LE(f.services.clock, row.jumpTo + 1.0 + 0.011);
        EXPECT_FALSE(f.window->frame(FraFlash).visible());
    }
}

TEST(MapNotice, SecondClickDuringTheNoticeRunsFirst) {
    FormFixture f(",");
    Form1& w = f.form;
    f.services.connected = false;
    f.services.isOffline = true;
    f.services.clock = 43200.6;

    Strings seenInside;
    Triple fieldsBeforeInner;
    f.services.onEvents = [&] {
        fieldsBeforeInner = f.lat();
        ASSERT_TRUE(f.window->click(Command5_1));
        // The inner click has run to its end: its own notice, Compute and message.
        seenInside = f.services.messages;
        EXPECT_FALSE(f.window->frame(FraFlash).visible());
        EXPECT_EQ(f.lat(), deg("45,855"));
    };

    w.Command5_Click(0);

    // The outer click was still waiting in its notice, before its Compute.
    EXPECT_EQ(fieldsBeforeInner, kNone);
    EXPECT_EQ(seenInside, Strings{kOffline});
    EXPECT_EQ(f.services.messages, (Strings{kOffline, kOffline}));
    EXPECT_EQ(f.services.opened, Strings{});
    EXPECT_FALSE(w.WebConnected);
    EXPECT_FALSE(f.window->frame(FraFlash).visible());
    EXPECT_NEAR(f.services.clock, 43201.5, 0.11);
}
