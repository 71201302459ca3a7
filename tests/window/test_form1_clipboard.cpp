// Copying the position to the clipboard: one line, longitude first, in the
// locale's number text, with the hemisphere letter of the longitude.

#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace maillor;
using enum ControlId;

namespace {

struct LineRow {
    const char* name;
    const char* separator;
    std::array<std::string, 3> lat; // Text3(0..2)
    std::array<std::string, 3> lon; // Text4(0..2)
    const char* expected;
    int beeps;
};

const LineRow kLines[] = {
    {"all fields empty", ".", {}, {}, "0 O / 0", 0},
    {"45 30 0 / 2 15 0, dot locale", ".", {"45", "30", "0"}, {"2", "15", "0"}, "2.25 E / 45.5", 0},
    {"45 30 0 / 2 15 0, comma locale",
     ",",
     {"45", "30", "0"},
     {"2", "15", "0"},
     "2,25 E / 45,5",
     0},
    {"48.85 / -1.5: west with a northern latitude", ".", {"48.85"}, {"-1.5"}, "-1.5 O / 48.85", 0},
    {"48,85 / -1,5, comma locale", ",", {"48,85"}, {"-1,5"}, "-1,5 O / 48,85", 0},
    {"-33.9 / 18.4: east with a southern latitude", ".", {"-33.9"}, {"18.4"}, "18.4 E / -33.9", 0},
    {"longitude 0", ".", {"45"}, {"0"}, "0 O / 45", 0},
    {"latitude degrees 1e400", ".", {"1e400"}, {"2"}, "", 1},
    {"longitude degrees -1e400", ",", {"45"}, {"-1e400"}, "", 1},
};

} // namespace

TEST(ClipboardExport, Line) {
    for (const LineRow& row : kLines) {
        SCOPED_TRACE(row.name);
        FormFixture f(row.separator);
        f.fill("50,95", "-1,1", row.lat, row.lon);
        f.services.clipboard = "ancien contenu\r\n";

        ASSERT_TRUE(f.window->click(cmdCoordPresse));

        EXPECT_TRUE(f.services.clipboardCleared);
        EXPECT_EQ(f.services.clipboard, row.expected);
        EXPECT_EQ(f.services.beeps, row.beeps);
        // The export reads the fields and writes none.
        EXPECT_EQ(f.lat(), row.lat);
        EXPECT_EQ(f.lon(), row.lon);
        EXPECT_EQ(f.form.Text1->text(), "50,95");
    }
}

TEST(ClipboardExport, GradsNotComputedGiveZero) {
    // Typing grads after a computation empties the degrees the export reads.
    FormFixture f;
    f.form.Command1_Click();
    ASSERT_EQ(f.form.Text3[0]->text(), "45.855");
    f.window->type(Text1, "50.955");

    f.form.cmdCoordPresse_Click();

    EXPECT_EQ(f.services.clipboard, "0 O / 0");
}
