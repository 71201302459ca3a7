// Huge input through the window: 64 MB of clipboard text, with and without
// markers, through both decode buttons, and 1 MB typed into a field in one
// piece (a paste, or an input method's commit) before Compute runs. The plain
// fields set no length limit, so the whole megabyte reaches the readers.

#include "form_fixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>

using namespace maillor;
using enum ControlId;

namespace {

constexpr std::size_t kClipboardSize = 64 * 1024 * 1024;
constexpr std::size_t kTypedSize = 1024 * 1024;

// head, then whole units, then tail: at least size bytes. Whole units keep a
// marker from running into the head or the tail.
std::string built(const std::string& head, const std::string& unit, const std::string& tail,
                  std::size_t size) {
    const std::size_t room = size - head.size() - tail.size();
    const std::size_t body = (room + unit.size() - 1) / unit.size() * unit.size();
    std::string out;
    out.reserve(head.size() + body + tail.size());
    out += head;
    out += unit;
    // Doubling the units written so far: a few dozen copies, not millions of appends.
    while (out.size() - head.size() < body)
        out.append(out, head.size(),
                   std::min(out.size() - head.size(), body - (out.size() - head.size())));
    out += tail;
    return out;
}

const std::string kPageText = "Lorem ipsum, dolor sit amet. 48.85 2.35 ";

struct ClipboardRow {
    const char* name;
    // The clipboard is head + unit repeated + tail, 64 MB or a few bytes more.
    std::string head;
    std::string unit;
    std::string tail;
    ControlId button;
    const char* lat; // Text3(0) after
    const char* lon; // Text4(0) after
    int beeps;
};

const ClipboardRow kClipboardRows[] = {
    {"page text, Geoportail", "", kPageText, "", Command4_0, "0", "0", 0},
    {"page text, GoogleMap", "", kPageText, "", Command4_1, "", "", 1},
    {"accented text, Geoportail", "", "Données été ½ ٫ 😀 ", "", Command4_0, "0", "0", 0},
    {"page text then portal address, Geoportail", "", kPageText,
     "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15", Command4_0, "48.85", "2.35", 0},
    {"page text then &ll=, GoogleMap", "", kPageText,
     "https://maps.google.fr/maps?hl=fr&ll=48.856614,2.352222&spn=0.01", Command4_1, "48.856614",
     "2.352222", 0},
    {"geoportail.gouv.fr?c= repeated then the position, Geoportail", "",
     "geoportail.gouv.fr?c=", "2.35,48.85&z=15", Command4_0, "48.85", "2.35", 0},
    {"addFavoriteMarker( repeated then the position, Geoportail", "", "addFavoriteMarker(",
     "-1.5537,47.2184);interfaceViewer", Command4_0, "47.2184", "-1.5537", 0},
    {"portal longitude 0. and 64 MB of zeros, Geoportail",
     "https://www.geoportail.gouv.fr/carte?c=0.", "0", "1,48.85&z=15", Command4_0, "48.85", "0", 0},
    {"portal longitude of 64 MB of nines, Geoportail",
     "https://www.geoportail.gouv.fr/carte?c=", "9", ",48.85&z=15", Command4_0, "", "", 1},
    {"!3d48.85!4d2.35 then !3d repeated, GoogleMap", "!3d48.85!4d2.35", "!3d", "", Command4_1,
     "48.85", "2.35", 0},
    {"/@48.85,2.35,15z then /@1,1 repeated, GoogleMap", "/@48.85,2.35,15z", "/@1,1", "", Command4_1,
     "48.85", "2.35", 0},
    {"q=1, repeated, GoogleMap", "", "q=1,", "", Command4_1, "", "", 1},
    {"&ll= repeated, GoogleMap", "", "&ll=", "", Command4_1, "", "", 1},
    {"&ll= and a latitude of 64 MB of nines, GoogleMap", "&ll=", "9", ",2.35&spn=0.01", Command4_1,
     "", "", 1},
};

struct TypedRow {
    const char* name;
    ControlId target;
    // The typed text is head + unit repeated + tail, 1 MB or a few bytes more.
    std::string head;
    std::string unit;
    std::string tail;
    const char* run; // "Enter", "Calculer" or "Geoportail"
    // Text1, Text2, Text3(0), Text4(0) and Label1 after; the typed field's own entry is not read.
    std::array<const char*, 5> after;
    int beeps;
};

const TypedRow kTypedRows[] = {
    {"Text1: 1 and zeros, beyond a double",
     Text1,
     "1",
     "0",
     "",
     "Enter",
     {"", "-1.1", "", "1.34722917", ""},
     2},
    {"Text1: 50.95 and zeros",
     Text1,
     "50.95",
     "0",
     "",
     "Enter",
     {"", "-1.1", "45.855", "1.34722917", "20 31 B"},
     0},
    {"Text1: 0. and zeros, then a 5 past the megabyte",
     Text1,
     "0.",
     "0",
     "5",
     "Calculer",
     {"", "-1.1", "0.", "1.34722917", ""},
     1},
    {"Text1: a megabyte of blanks, then 50.95",
     Text1,
     "",
     " ",
     "50.95",
     "Enter",
     {"", "-1.1", "45.855", "1.34722917", "20 31 B"},
     0},
    {"Text1: accented letters",
     Text1,
     "",
     "é",
     "",
     "Enter",
     {"", "-1.1", "0.", "1.34722917", ""},
     1},
    {"Text2: blanks", Text2, "", " ", "", "Enter", {"50.95", "", "45.855", "2.33722917", ""}, 0},
    {"Text3(0): nines, beyond a double",
     Text3_0,
     "",
     "9",
     "",
     "Calculer",
     {"", "-2.5969213", "", "0", ""},
     1},
    {"Text5: 2031B and letters, Geoportail on the mesh",
     Text5,
     "2031B",
     "x",
     "",
     "Geoportail",
     {"50.95", "-1.1", "45.855", "1.34722917", "20 31 B"},
     0},
};

} // namespace

TEST(HugeInput, ClipboardThroughTheDecodeButtons) {
    for (const ClipboardRow& row : kClipboardRows) {
        SCOPED_TRACE(row.name);
        FormFixture f(",");
        f.services.clipboard = built(row.head, row.unit, row.tail, kClipboardSize);
        ASSERT_GE(f.services.clipboard.size(), kClipboardSize);

        ASSERT_TRUE(f.window->click(row.button));

        EXPECT_EQ(f.form.Text3[0]->text(), row.lat);
        EXPECT_EQ(f.form.Text4[0]->text(), row.lon);
        EXPECT_EQ(f.services.beeps, row.beeps);
        EXPECT_EQ(f.lat(), (std::array<std::string, 3>{row.lat, "", ""}));
        EXPECT_EQ(f.lon(), (std::array<std::string, 3>{row.lon, "", ""}));
        EXPECT_TRUE(f.form.ClearOnEdit);
    }
}

TEST(HugeInput, MegabyteTypedIntoAField) {
    const std::array<ControlId, 4> shown{Text1, Text2, Text3_0, Text4_0};
    for (const TypedRow& row : kTypedRows) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        plain::PlainWindow& w = *f.window;
        if (row.target == Text5) {
            ASSERT_TRUE(w.click(Option1_1));
        }
        const std::string text = built(row.head, row.unit, row.tail, kTypedSize);
        ASSERT_GE(text.size(), kTypedSize);
        ASSERT_TRUE(w.type(row.target, text));
        EXPECT_TRUE(w.text(row.target).text() == text) << "the field did not keep the whole text";

        const std::string run = row.run;
        if (run == "Enter") {
            ASSERT_TRUE(w.key(row.target, 13));
        } else if (run == "Calculer") {
            ASSERT_TRUE(w.click(Command1));
        } else {
            ASSERT_TRUE(w.click(Command5_0));
        }

        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] != row.target) {
                EXPECT_EQ(w.text(shown[i]).text(), row.after[i])
                    << "in " << designOf(shown[i]).name;
            }
        }
        EXPECT_EQ(f.form.Label1->caption(), row.after[4]);
        // Compute and the map button read the typed field, and write it no more.
        EXPECT_TRUE(w.text(row.target).text() == text) << "the typed field was rewritten";
        EXPECT_EQ(f.services.beeps, row.beeps);
        EXPECT_TRUE(f.form.ClearOnEdit);
        if (run == "Geoportail") {
            EXPECT_EQ(f.services.opened,
                      std::vector<std::string>{
                          "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=1.34722917,"
                          "45.855&z=0.00000735680779678839&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$"
                          "GEOPORTAIL:OGC:WMTS@aggregate%281%29&permalink=yes"});
        }
    }
}
