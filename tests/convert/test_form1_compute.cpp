// Compute in the window: both directions, the Paris offset, the number format
// in a dot and a comma locale, and what Compute leaves enabled.

#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace maillor;
using enum ControlId;

namespace {

using Fields = std::array<std::string, 8>; // Text1, Text2, Text3(0..2), Text4(0..2)

struct ComputeRow {
    const char* name;
    const char* separator;
    bool degreesFromParis; // Check1
    bool gradsFromParis;   // Check2
    bool dmsToDecimal;     // Check4
    Fields before;
    Fields after;
    int beeps; // a position outside the mesh grid beeps too
};

const ComputeRow kCompute[] = {
    {"50.95/-1.1 grads from Paris, dot",
     ".",
     false,
     true,
     false,
     {"50.95", "-1.1", "", "", "", "", "", ""},
     {"50.95", "-1.1", "45.855", "", "", "1.34722917", "", ""},
     0},
    {"50,95/-1,1 grads from Paris, comma",
     ",",
     false,
     true,
     false,
     {"50,95", "-1,1", "", "", "", "", "", ""},
     {"50,95", "-1,1", "45,855", "", "", "1,34722917", "", ""},
     0},
    {"both boxes ticked: no offset",
     ".",
     true,
     true,
     false,
     {"50.95", "-1.1", "", "", "", "", "", ""},
     {"50.95", "-1.1", "45.855", "", "", "-0.99", "", ""},
     0},
    {"neither box ticked: no offset, comma",
     ",",
     false,
     false,
     false,
     {"50.95", "-1.1", "", "", "", "", "", ""},
     {"50.95", "-1.1", "45,855", "", "", "-0,99", "", ""},
     0},
    {"degrees from Paris, grads from Greenwich",
     ".",
     true,
     false,
     false,
     {"50.95", "-1.1", "", "", "", "", "", ""},
     {"50.95", "-1.1", "45.855", "", "", "-3.32722917", "", ""},
     0},
    {"45 51 18 / 1.34722917 to grads, dot",
     ".",
     false,
     true,
     false,
     {"", "", "45", "51", "18", "1.34722917", "", ""},
     {"50.95", "-1.1", "45", "51", "18", "1.34722917", "", ""},
     0},
    {"45 51 18 / 1,34722917 to grads, comma",
     ",",
     false,
     true,
     false,
     {"", "", "45", "51", "18", "1,34722917", "", ""},
     {"50,95", "-1,1", "45", "51", "18", "1,34722917", "", ""},
     0},
    {"45 51 18 / 1٫34722917 to grads, mark ٫",
     "٫",
     false,
     true,
     false,
     {"", "", "45", "51", "18", "1٫34722917", "", ""},
     {"50٫95", "-1٫1", "45", "51", "18", "1٫34722917", "", ""},
     0},
    {"Dms > Decimal rewrites the triple",
     ".",
     false,
     true,
     true,
     {"", "", "45", "51", "18", "1.34722917", "", ""},
     {"50.95", "-1.1", "45.855", "", "", "1.34722917", "", ""},
     0},
    {"Dms > Decimal, comma",
     ",",
     false,
     true,
     true,
     {"", "", "45", "51", "18", "1", "20", ""},
     {"50,95", "-1,11543982", "45,855", "", "", "1,33333333333333", "", ""},
     0},
    {"100 grads keeps its separator, dot",
     ".",
     false,
     true,
     false,
     {"100", "0", "", "", "", "", "", ""},
     {"100", "0", "90.", "", "", "2.33722917", "", ""},
     1},
    {"100 grads keeps its separator, comma",
     ",",
     false,
     false,
     false,
     {"100", "0", "", "", "", "", "", ""},
     {"100", "0", "90,", "", "", "0,", "", ""},
     1},
    {"-5 degrees 30 minutes read as -4.5",
     ".",
     false,
     false,
     false,
     {"", "", "-5", "30", "", "0", "", ""},
     {"-5.", "0.", "-5", "30", "", "0", "", ""},
     1},
    {"both formats filled: nothing converted",
     ".",
     false,
     true,
     false,
     {"1", "2", "3", "4", "5", "6", "7", "8"},
     {"1", "2", "3", "4", "5", "6", "7", "8"},
     1},
    {"blank grads are not empty",
     ".",
     false,
     true,
     false,
     {"  ", " ", "45", "", "", "1", "", ""},
     {"  ", " ", "45", "", "", "1", "", ""},
     0},
    {"empty degrees and grads: 0 then the triple's minutes",
     ".",
     false,
     false,
     false,
     {"", "0", "", "30", "", "", "", ""},
     {"0.55555556", "0", "0.", "30", "", "0.", "", ""},
     1},
    {"1e400 grads: beep, that coordinate unconverted",
     ".",
     false,
     true,
     false,
     {"1e400", "-1.1", "", "", "", "", "", ""},
     {"1e400", "-1.1", "", "", "", "1.34722917", "", ""},
     2},
    {"overflowing degrees to grads: beep",
     ".",
     false,
     false,
     false,
     {"", "0", "1e308", "", "", "0", "", ""},
     {"", "0", "1e308", "", "", "0", "", ""},
     1},
    {"minutes 1e400: beep, Dms > Decimal writes nothing",
     ".",
     false,
     false,
     true,
     {"", "0", "1", "1e400", "", "0", "", ""},
     {"", "0", "1", "1e400", "", "0", "", ""},
     1},
};

} // namespace

TEST(Compute, Converts) {
    for (const ComputeRow& row : kCompute) {
        SCOPED_TRACE(row.name);
        FormFixture f(row.separator);
        Form1& w = f.form;
        w.Check1->setChecked(row.degreesFromParis);
        w.Check2->setChecked(row.gradsFromParis);
        w.Check4->setChecked(row.dmsToDecimal);
        f.fill(row.before[0], row.before[1], {row.before[2], row.before[3], row.before[4]},
               {row.before[5], row.before[6], row.before[7]});

        w.Command1_Click();

        const Fields fields = f.fields();
        EXPECT_EQ(fields, row.after);
        EXPECT_EQ(f.services.beeps, row.beeps);
        EXPECT_TRUE(w.ClearOnEdit);
        for (const std::string& text : fields)
            EXPECT_TRUE(text.find("inf") == std::string::npos &&
                        text.find("nan") == std::string::npos)
                << text;
    }
}

TEST(Compute, DisablesItselfAndTheParisBoxes) {
    FormFixture f;
    Form1& w = f.form;
    ASSERT_TRUE(w.Command1->enabled());
    ASSERT_TRUE(f.window->click(Command1));
    EXPECT_EQ(w.Text3[0]->text(), "45.855");
    EXPECT_FALSE(w.Command1->enabled());
    EXPECT_FALSE(w.Check1->enabled());
    EXPECT_FALSE(w.Check2->enabled());
    // The boxes keep their values.
    EXPECT_TRUE(w.Check2->checked());
    EXPECT_FALSE(w.Check1->checked());
    // Compute's writes enable the minutes and seconds of the triples it wrote.
    EXPECT_TRUE(w.Text3[1]->enabled());
    EXPECT_TRUE(w.Text4[2]->enabled());
}

TEST(Compute, EnterComputesEvenWhenDisabled) {
    // Return and the keypad's Enter both come as key code 13.
    for (ControlId field : {Text1, Text2}) {
        SCOPED_TRACE(field == Text1 ? "Return in Text1" : "Enter in Text2");
        FormFixture f;
        Form1& w = f.form;
        w.Command1_Click();
        ASSERT_FALSE(w.Command1->enabled());
        // Degrees filled by the first run; emptying one, quietly, shows a second run.
        w.ClearOnEdit = false;
        w.Text4[0]->setText("");
        w.ClearOnEdit = true;
        w.CheckOff();
        ASSERT_TRUE(f.window->key(field, 13));
        EXPECT_EQ(w.Text4[0]->text(), "1.34722917");
    }
}
