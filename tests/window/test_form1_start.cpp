// The window's design table, the window as it opens, Raz and Quitter.

#include "colour_print.h"
#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace maillor;
using enum ControlId;

namespace {

// Stands in the back and fore columns for a colour the design does not set. It is not the same as
// black: an empty optional never equals Colour{0}.
constexpr auto kNone = std::nullopt;
// The number part is 0 and the system member picks the colour, so this value is not equal to
// kBlack although both hold 0.
constexpr Colour kMenu{0, SystemColour::MenuBackground};
// Also decides the expected serif flag: the table test wants serif set exactly where a row's face
// equals this name.
constexpr std::string_view kTimes = "Times New Roman";

// One control of the design, written out as it must be.
struct DesignRow {
    ControlId id;
    const char* name;
    // -1 marks a control that stands alone; 0 and up give its place in a control array, as Text4
    // with 0, 1 and 2.
    int index;
    Kind kind;
    ControlId container;
    // The tab number the design must state, not the row's position. The two part after 32: Check3
    // is row 33 counted from 0 but has tab 35.
    int tab;
    std::string caption;
    // Positions in a frame count from that frame: the Option1 rows have top 0 while Frame1 itself
    // stands at 4400.
    int left, top, width, height;
    std::optional<Colour> back, fore;
    bool graphical;
    std::string_view face; // empty: the window's default font
    // Goes with face: the rows with an empty face have 0 here, the others a real size.
    double points;
    bool bold;
    // Four flags side by side, filled by position. Swapping two of them in a row still compiles,
    // so keep to the column order noted above the table.
    bool enabled, visible, checked, centred;
};

// Names a control in failure messages: "Text4" with 1 gives "Text4(1)", "Text5" with -1 stays
// "Text5".
std::string shownName(std::string_view name, int index) {
    std::string shown(name);
    return index < 0 ? shown : shown + "(" + std::to_string(index) + ")";
}

// Colours as red + 256 green + 65536 blue.
const Colour kPaleGreen{12648384};  // 192, 255, 192
// Worked out: 128 + 256 x 255 + 65536 x 255 = 128 + 65280 + 16711680 = 16777088.
const Colour kLightCyan{16777088};  // 128, 255, 255
const Colour kLightOrange{8438015}; // 255, 192, 128
const Colour kLightGreen{8454016};  // 128, 255, 128
const Colour kWhite{16777215};      // 255, 255, 255
const Colour kRed{255};             // 255, 0, 0
const Colour kBlack{0};             // text on the light fixed backgrounds

// The runs of blanks place the three words over the three columns of boxes. The caption is
// compared whole, so a single blank more or less fails the test.
const std::string kDegreeHeading =
    "Degrés" + std::string(9, ' ') + "Min" + std::string(10, ' ') + "Sec";

using K = Kind;
// Container of the controls that lie directly on the window. It is a ControlId like the others but
// has no row of its own in the table.
const ControlId W = ControlId::Window;

// clang-format off
const DesignRow kDesign[] = {
    // id, name, index, kind, container, tab, caption, left, top, width, height, back, fore,
    // graphical, face, points, bold, enabled, visible, checked, centred
    {Text1, "Text1", -1, K::TextBox, W, 0, "", 960, 960, 1695, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Text2, "Text2", -1, K::TextBox, W, 1, "", 960, 480, 1695, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label1, "Label1", -1, K::Label, W, 2, "", 1200, 1800, 1215, 375, kPaleGreen, kBlack, false, kTimes, 12, true, true, true, false, false},
    {Command1, "Command1", -1, K::Button, W, 3, "Calculer", 3240, 1800, 2775, 375, kLightCyan, kBlack, true, "", 0, false, true, true, false, false},
    {label2, "label2", -1, K::Label, W, 4, "Latitude", 120, 960, 615, 255, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label3, "Label3", -1, K::Label, W, 5, "Longitude", 120, 480, 735, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label4, "Label4", -1, K::Label, W, 6, "MEN", 360, 1800, 735, 255, kNone, kNone, false, kTimes, 12, true, true, true, false, false},
    {Command2, "Command2", -1, K::Button, W, 7, "Quitter", 4200, 2280, 1815, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label5, "Label5", -1, K::Label, W, 8, "Label5", 120, 2400, 2775, 255, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Text4_0, "Text4", 0, K::TextBox, W, 9, "", 3480, 480, 1095, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label7, "Label7", -1, K::Label, W, 10, kDegreeHeading, 3960, 120, 2055, 255, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Text3_1, "Text3", 1, K::TextBox, W, 11, "", 4800, 960, 495, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Text3_2, "Text3", 2, K::TextBox, W, 12, "", 5520, 960, 495, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Text4_1, "Text4", 1, K::TextBox, W, 13, "", 4800, 480, 495, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Text4_2, "Text4", 2, K::TextBox, W, 14, "", 5520, 480, 495, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Check1, "Check1", -1, K::CheckBox, W, 15, "/ Paris", 3480, 1440, 855, 255, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Check2, "Check2", -1, K::CheckBox, W, 16, "/ Paris", 960, 1440, 1095, 255, kNone, kNone, false, "", 0, false, true, true, true, false},
    {Label8, "Label8", -1, K::Label, W, 17, "Grades", 480, 120, 615, 255, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label6, "Label6", -1, K::Label, W, 18, "Label6", 120, 3000, 3855, 255, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Command3, "Command3", -1, K::Button, W, 19, "Raz", 3240, 2280, 735, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label9, "Label9", -1, K::Label, W, 20, std::string(127, '-'), 240, 3800, 5895, 165, kNone, kNone, false, kTimes, 6, false, true, true, false, false},
    {Command4_0, "Command4", 0, K::Button, W, 21, "Geoportail => coord", 720, 3360, 1800, 375, kLightOrange, kBlack, true, kTimes, 8.25, false, true, true, false, false},
    {Command4_1, "Command4", 1, K::Button, W, 22, "GoogleMap => coord", 3480, 3360, 1800, 375, kLightGreen, kBlack, true, kTimes, 8.25, false, true, true, false, false},
    {Command5_0, "Command5", 0, K::Button, W, 23, " Geoportail", 3120, 4200, 1080, 495, kLightOrange, kBlack, true, kTimes, 8.25, false, true, true, false, false},
    {Command5_1, "Command5", 1, K::Button, W, 24, " GoogleMap", 4680, 4200, 1080, 495, kLightGreen, kBlack, true, kTimes, 8.25, false, true, true, false, false},
    {Text5, "Text5", -1, K::TextBox, W, 25, "2031B", 2160, 4680, 615, 285, kMenu, kNone, false, "", 0, false, false, true, false, false},
    {Label10, "Label10", -1, K::Label, W, 26, "Choix MEN", 1080, 4720, 855, 255, kNone, kNone, false, "", 0, false, false, true, false, false},
    {cmdCoordPresse, "cmdCoordPresse", -1, K::Button, W, 27, "Coord => presse papier", 3240, 2700, 1935, 255, kNone, kNone, false, kTimes, 8.25, false, true, true, false, false},
    {Text3_0, "Text3", 0, K::TextBox, W, 28, "", 3480, 960, 1095, 375, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Frame1, "Frame1", -1, K::Frame, W, 29, "", 480, 4400, 2415, 200, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Option1_0, "Option1", 0, K::OptionButton, Frame1, 30, "/ coordonnées", 120, 0, 1455, 195, kNone, kNone, false, "", 0, false, true, true, true, false},
    {Option1_1, "Option1", 1, K::OptionButton, Frame1, 31, "/ MEN", 1680, 0, 855, 195, kNone, kNone, false, "", 0, false, true, true, false, false},
    {Label11, "Label11", -1, K::Label, W, 32, "COORDONNEES", 1800, 120, 1455, 255, kNone, kNone, false, kTimes, 9, true, true, true, false, false},
    {Check3, "Check3", -1, K::CheckBox, W, 35, "avec report dans les coordonnées", 3120, 4750, 2055, 195, kNone, kNone, false, kTimes, 6, false, false, true, true, false},
    {Label12, "Label12", -1, K::Label, W, 36, "Label12", 240, 5160, 5775, 200, kNone, kNone, false, kTimes, 8.25, false, true, true, false, false},
    {Label13, "Label13", -1, K::Label, W, 37, "Appel carte Web", 480, 4000, 1455, 255, kNone, kNone, false, kTimes, 8.25, true, true, true, false, false},
    {Check4, "Check4", -1, K::CheckBox, W, 38, "Dms > Decimal", 4560, 1440, 1575, 255, kNone, kNone, false, "", 0, false, true, true, false, false},
    {FraFlash, "FraFlash", -1, K::Frame, W, 39, "FraFlash", 5160, 2880, 2175, 495, kMenu, kNone, false, kTimes, 8.25, false, true, false, false, false},
    {LblflashX, "LblflashX", -1, K::Label, FraFlash, 40, "LblflashX", 120, 360, 2775, 255, kWhite, kRed, false, kTimes, 9.75, false, true, true, false, true},
};
// clang-format on

} // namespace

// Checks the client area, without title bar and borders, and the font that the rows with an empty
// face fall back on.
TEST(Design, Window) {
    EXPECT_EQ(kWindow.clientWidth, 6210);
    EXPECT_EQ(kWindow.clientHeight, 5580);
    EXPECT_EQ(kWindow.font.face, "Liberation Sans Narrow");
    EXPECT_EQ(kWindow.font.points, 8);
    EXPECT_FALSE(kWindow.font.bold);
}

// Compares the program's table with kDesign position by position, so two rows swapped in either
// one fail even if their contents are right.
TEST(Design, EveryControlInTabOrder) {
    const auto table = layoutTable();
    // Must stop the test here: the loop runs over the program's table, and a longer one would read
    // past the end of kDesign.
    ASSERT_EQ(table.size(), std::size(kDesign));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const DesignRow& want = kDesign[i];
        const ControlDesign& got = table[i];
        SCOPED_TRACE(shownName(want.name, want.index));
        EXPECT_EQ(got.id, want.id);
        // Compares addresses, not contents: designOf must hand out the very element that
        // layoutTable shows, so neither of them may return a copy.
        EXPECT_EQ(&designOf(want.id), &got);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.index, want.index);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.container, want.container);
        EXPECT_EQ(got.tab, want.tab);
        EXPECT_EQ(got.caption, want.caption);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        // Both sides are optional, so a row with kNone passes only if the program's colour is
        // unset; an explicit black would fail.
        EXPECT_EQ(got.back, want.back);
        EXPECT_EQ(got.fore, want.fore);
        EXPECT_EQ(got.graphical, want.graphical);
        EXPECT_EQ(got.font.face, want.face);
        // Exact comparison of doubles is fine here, as the sizes used, such as 8.25 and 9.75, are
        // whole quarters and have exact binary values.
        EXPECT_EQ(got.font.points, want.points);
        EXPECT_EQ(got.font.bold, want.bold);
        // DesignRow has no serif column; the flag follows from the face. Rows on the window's
        // default font must have it off.
        EXPECT_EQ(got.font.serif, want.face == kTimes);
        EXPECT_EQ(got.enabled, want.enabled);
        EXPECT_EQ(got.visible, want.visible);
        EXPECT_EQ(got.checked, want.checked);
        EXPECT_EQ(got.centred, want.centred);
    }
}

// Start-up replaces some design texts and must leave the rest alone, so the replaced ones are
// checked by value and the others against the table.
TEST(StartUp, TitleAndCaptions) {
    FormFixture f;
    EXPECT_EQ(f.window->title(), " Conversion degrés grades MEN               QV v2.1");
    // The design caption is just "Label5"; this text can only come from the start-up code. The
    // same goes for Label6 and Label12.
    EXPECT_EQ(f.window->label(Label5).caption(), " Options Kelo : lat/long /NTF  ");
    EXPECT_EQ(f.window->label(Label6).caption(),
              " Longitude Ouest = négatif      ex : - 5.3 = O 5.3 ");
    // Only the beginning is fixed, so the rest of the reference can change without touching this
    // test.
    EXPECT_TRUE(f.window->label(Label12).caption().starts_with(" Référence : https://"));
    // Still empty although Text1 and Text2 already hold values: nothing is computed before
    // Command1 is clicked.
    EXPECT_EQ(f.window->label(Label1).caption(), "");

    // Every other control shows its design text.
    for (const ControlDesign& design : layoutTable()) {
        SCOPED_TRACE(shownName(design.name, design.index));
        switch (design.id) {
        // These five differ from their design text once the window is open. The labels are checked
        // above, the two text boxes in the next test.
        case Text1:
        case Text2:
        case Label5:
        case Label6:
        case Label12:
            // Goes on to the next control of the loop; a break would only leave this switch and
            // run the comparison below.
            continue;
        default:
            break;
        }
        // The window has one accessor per kind of control, so the kind in the design row decides
        // which one to ask.
        switch (design.kind) {
        case Kind::TextBox:
            EXPECT_EQ(f.window->text(design.id).text(), design.caption);
            break;
        case Kind::Label:
            EXPECT_EQ(f.window->label(design.id).caption(), design.caption);
            break;
        case Kind::Button:
            EXPECT_EQ(f.window->button(design.id).caption(), design.caption);
            break;
        case Kind::Frame:
            EXPECT_EQ(f.window->frame(design.id).caption(), design.caption);
            break;
        default:
            break;
        }
    }
}

TEST(StartUp, FieldsAndStates) {
    FormFixture f;
    Form1& w = f.form;
    // The window opens with a sample position in grads, 50.95 and -1.1, and the six boxes for
    // degrees, minutes and seconds empty.
    EXPECT_EQ(f.fields(), (std::array<std::string, 8>{"50.95", "-1.1", "", "", "", "", "", ""}));
    EXPECT_TRUE(w.Command1->enabled());
    EXPECT_TRUE(w.Check1->enabled());
    EXPECT_TRUE(w.Check2->enabled());
    EXPECT_TRUE(w.Check2->checked());
    EXPECT_FALSE(w.Check1->checked());
    EXPECT_FALSE(w.Check4->checked());
    for (ControlId id : {Text3_1, Text3_2, Text4_1, Text4_2}) {
        SCOPED_TRACE(static_cast<int>(id));
        EXPECT_FALSE(f.window->text(id).enabled());
        // The design gives these boxes no background, so this colour is set by the program
        // together with switching them off.
        EXPECT_EQ(f.window->text(id).backColor(), Colour::of(SystemColour::Light3D));
    }
    // The switches leave the degrees fields alone.
    for (ControlId id : {Text3_0, Text4_0}) {
        EXPECT_TRUE(f.window->text(id).enabled());
        // No colour at all, rather than a white one: the program has not touched the background
        // since the design.
        EXPECT_EQ(f.window->text(id).backColor(), std::nullopt);
    }
    EXPECT_TRUE(w.ClearOnEdit);
    EXPECT_TRUE(w.WebConnected);
    // Selected by the design already. Text5, Label10 and Check3 below are disabled to match, as
    // they belong to the other option.
    EXPECT_TRUE(w.Option1[0]->selected());
    EXPECT_FALSE(w.Option1[1]->selected());
    EXPECT_FALSE(w.Text5->enabled());
    EXPECT_EQ(f.window->text(Text5).backColor(), Colour::of(SystemColour::MenuBackground));
    EXPECT_FALSE(w.Label10->enabled());
    EXPECT_FALSE(w.Check3->enabled());
    EXPECT_TRUE(w.Check3->checked());
    EXPECT_FALSE(w.FraFlash->visible());
    // Text1 has tab 0, so typing can start there at once.
    EXPECT_EQ(f.window->focus(), Text1);
    EXPECT_FALSE(f.window->unloaded());
    // Opening the window must be silent: no beep and no message box.
    EXPECT_EQ(f.services.beeps, 0);
    EXPECT_TRUE(f.services.messages.empty());
}

// The sample values must be enough for a result, with no typing before the click.
TEST(StartUp, ComputeRightAway) {
    FormFixture f;
    ASSERT_TRUE(f.window->click(Command1));
    // A grad is 0.9 degree: 50.95 x 0.9 = 45.855.
    EXPECT_EQ(f.form.Text3[0]->text(), "45.855");
    // -1.1 x 0.9 = -0.99. Check2 is ticked, so the grads count from Paris, and Check1 is not, so
    // the degrees count from Greenwich: the 2.33722917 degrees between the two are added, giving
    // 1.34722917.
    EXPECT_EQ(f.form.Text4[0]->text(), "1.34722917");
}

// Runs with both decimal separators, each time on a fresh form, since the reset has to work on
// whatever the computation wrote.
TEST(Raz, EmptiesEverythingAfterAComputedDms) {
    for (const char* separator : {".", ","}) {
        SCOPED_TRACE(separator);
        FormFixture f(separator);
        Form1& w = f.form;
        // This and the next two lines move the settings away from their start-up values. Otherwise
        // the checks at the end could not tell "left alone" from "put back to the start".
        w.Check1->setChecked(true);
        w.Option1[1]->setSelected(true);
        w.Text5->setText("0931A");
        // Both coordinates typed as degrees, minutes and seconds, then computed.
        f.fill("", "", {"45", "51", "18"}, {"-1", "20", "30"});
        w.Command1_Click();
        // Shows that the computation did fill the form; without it the empty fields below would
        // prove nothing. 45 degrees 51 minutes 18 seconds are 45 + 0.85 + 0.005 = 45.855 degrees,
        // or 50.95 grads.
        ASSERT_FALSE(w.Text1->text().empty());

        ASSERT_TRUE(f.window->click(Command3));

        // A value-initialised array, that is eight empty strings.
        EXPECT_EQ(f.fields(), (std::array<std::string, 8>{}));
        EXPECT_EQ(w.Label1->caption(), "");
        // Enabled at start-up, when the fields were filled; with every field empty it is off.
        EXPECT_FALSE(w.Command1->enabled());
        for (ControlId id : {Text3_1, Text3_2, Text4_1, Text4_2}) {
            SCOPED_TRACE(static_cast<int>(id));
            EXPECT_FALSE(f.window->text(id).enabled());
            EXPECT_EQ(f.window->text(id).backColor(), Colour::of(SystemColour::Light3D));
        }
        // From here on, what the reset must not touch: the Paris ticks, the chosen option and the
        // mesh number typed in Text5.
        EXPECT_TRUE(w.Check1->enabled());
        EXPECT_TRUE(w.Check1->checked());
        EXPECT_TRUE(w.Check2->checked());
        EXPECT_TRUE(w.Option1[1]->selected());
        EXPECT_EQ(w.Text5->text(), "0931A");
        EXPECT_TRUE(w.ClearOnEdit);
    }
}

// Types into a field first, so that there is an edit to lose; even then the window closes with no
// message.
TEST(Quit, UnloadsWithoutAQuestion) {
    FormFixture f;
    f.window->type(Text1, "12");
    ASSERT_TRUE(f.window->click(Command2));
    EXPECT_TRUE(f.window->unloaded());
    EXPECT_TRUE(f.services.messages.empty());
}
