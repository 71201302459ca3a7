// The mesh code in the window: shown by Compute, typed in Text5 and carried
// into the coordinates, and the choice between the position and a typed code.

#include "colour_print.h"
#include "form_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace maillor;
using enum ControlId;

namespace {

const std::string kMeshError = " erreur entrée maille";
constexpr Colour kWhite = Colour::fromRgb(255, 255, 255);
constexpr Colour kMenu = Colour::of(SystemColour::MenuBackground);

// Records the beeps and message boxes in the order they come.
class SequenceServices final : public Services {
  public:
    std::vector<std::string> events;

    void clearClipboard() override {}
    void setClipboardText(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    void beep() override { events.emplace_back("beep"); }
    void messageBox(const std::string& text) override { events.push_back("box:" + text); }
    void processEvents() override {}
    double timeOfDay() override { return 43200.0; }
    std::string decimalSeparator() override { return "."; }
    bool openUrl(const std::string&) override { return true; }
    bool internetConnected() override { return true; }
    bool offline() override { return false; }
};

// Everything a mesh entry could write, in one list: Text1, Text2, Text3(0..2),
// Text4(0..2), Label1, Text5.
std::vector<std::string> snapshot(const Form1& form) {
    std::vector<std::string> all{form.Text1->text(), form.Text2->text()};
    for (const TextBox* field : form.Text3)
        all.push_back(field->text());
    for (const TextBox* field : form.Text4)
        all.push_back(field->text());
    all.push_back(form.Label1->caption());
    all.push_back(form.Text5->text());
    return all;
}

// As the user does it: "/ MEN", then the code typed.
void chooseTypedMesh(plain::PlainWindow& window, const std::string& code) {
    ASSERT_TRUE(window.click(Option1_1));
    ASSERT_TRUE(window.type(Text5, code));
}

} // namespace

// --- Compute shows the code of the grads ---------------------------------

namespace {

struct ShownRow {
    const char* name;
    const char* separator;
    std::array<std::string, 4> before; // Text1, Text2, Text3(0), Text4(0)
    const char* shown;
    int beeps;
};

const ShownRow kShown[] = {
    {"50.95/-1.1 start-up position", ".", {"50.95", "-1.1", "", ""}, "20 31 B", 0},
    {"50,95/-1,1 start-up position, comma", ",", {"50,95", "-1,1", "", ""}, "20 31 B", 0},
    {"56.55/0.3 one-digit row", ".", {"56.55", "0.3", "", ""}, "2403 A", 0},
    {"56,55/0,3 one-digit row, comma", ",", {"56,55", "0,3", "", ""}, "2403 A", 0},
    {"50.95/-6.0 one-digit column", ".", {"50.95", "-6.0", "", ""}, "8 31 B", 0},
    {"50,95/-6,0 one-digit column, comma", ",", {"50,95", "-6,0", "", ""}, "8 31 B", 0},
    {"56.45/-5.9 one-digit column and row", ".", {"56.45", "-5.9", "", ""}, "803 D", 0},
    {"56,45/-5,9 one-digit column and row, comma", ",", {"56,45", "-5,9", "", ""}, "803 D", 0},
    {"57.2/0 northern edge", ".", {"57.2", "0", "", ""}, "2300 B", 0},
    {"57,2/0 northern edge, comma", ",", {"57,2", "0", "", ""}, "2300 B", 0},
    {"45.855/1.34722917 degrees to grads, then the code",
     ".",
     {"", "", "45.855", "1.34722917"},
     "20 31 B",
     0},
    {"45,855/1,34722917 degrees to grads, then the code, comma",
     ",",
     {"", "", "45,855", "1,34722917"},
     "20 31 B",
     0},
    // Another locale mark: the grads Compute writes with it read back as written.
    {"45.855/1.34722917 degrees to grads, then the code, mark ٫",
     "٫",
     {"", "", "45.855", "1.34722917"},
     "20 31 B",
     0},
    {"50٫95/-1٫1 start-up position, mark ٫", "٫", {"50٫95", "-1٫1", "", ""}, "20 31 B", 0},
    {"58/0 north of row 0", ".", {"58", "0", "", ""}, "", 1},
    {"37/0 south of row 99", ".", {"37", "0", "", ""}, "", 1},
    {"37,0/0 south of row 99, comma", ",", {"37,0", "0", "", ""}, "", 1},
    {"50.95/-10 west of column 0", ".", {"50.95", "-10", "", ""}, "", 1},
    {"50.95/1e20 far east, no overflow", ".", {"50.95", "1e20", "", ""}, "", 1},
    // Degrees filled too, so that Compute converts nothing and only the mesh
    // step can beep.
    {"1e400/-1.1 latitude beyond a double", ".", {"1e400", "-1.1", "1", "1"}, "", 1},
    {"50.95/1e400 longitude beyond a double", ".", {"50.95", "1e400", "1", "1"}, "", 1},
    {"50.95/-1e400 longitude beyond a double, negative", ".", {"50.95", "-1e400", "1", "1"}, "", 1},
    {"blank latitude", ".", {"  ", "-1.1", "", ""}, "", 0},
    {"blank longitude", ".", {"50.95", " ", "", ""}, "", 0},
    {"blank longitude, comma", ",", {"50,95", " ", "", ""}, "", 0},
};

} // namespace

TEST(MeshShown, ComputeShowsTheCode) {
    for (const ShownRow& row : kShown) {
        SCOPED_TRACE(row.name);
        FormFixture f(row.separator);
        f.fill(row.before[0], row.before[1], {row.before[2]}, {row.before[3]});

        f.form.Command1_Click();

        EXPECT_EQ(f.form.Label1->caption(), row.shown);
        EXPECT_EQ(f.services.beeps, row.beeps);
        EXPECT_TRUE(f.services.messages.empty());
    }
}

// --- A typed code carried into the coordinates ----------------------------

namespace {

struct CarryRow {
    const char* separator;
    const char* code;
    std::array<std::string, 8> after; // Text1, Text2, Text3(0..2), Text4(0..2)
    const char* shown;
};

const CarryRow kCarried[] = {
    {".", "2031B", {"50.95", "-1.1", "45.855", "", "", "1.34722917", "", ""}, "20 31 B"},
    {",", "2031B", {"50,95", "-1,1", "45,855", "", "", "1,34722917", "", ""}, "20 31 B"},
    {"٫", "2031B", {"50٫95", "-1٫1", "45٫855", "", "", "1٫34722917", "", ""}, "20 31 B"},
    {".", "2031A", {"50.95", "-1.3", "45.855", "", "", "1.16722917", "", ""}, "20 31 A"},
    {".", "2031C", {"50.85", "-1.3", "45.765", "", "", "1.16722917", "", ""}, "20 31 C"},
    {".", "2031D", {"50.85", "-1.1", "45.765", "", "", "1.34722917", "", ""}, "20 31 D"},
    {",", "2031D", {"50,85", "-1,1", "45,765", "", "", "1,34722917", "", ""}, "20 31 D"},
    {".", "2031b", {"50.95", "-1.1", "45.855", "", "", "1.34722917", "", ""}, "20 31 B"},
    // The centre of the mesh is the corner the four quarters share; Compute
    // finds quarter D there.
    {".", "2031", {"50.9", "-1.2", "45.81", "", "", "1.25722917", "", ""}, "20 31 D"},
    {",", "2031", {"50,9", "-1,2", "45,81", "", "", "1,25722917", "", ""}, "20 31 D"},
    {".", "2031X", {"50.9", "-1.2", "45.81", "", "", "1.25722917", "", ""}, "20 31 D"},
    {".", "2031 ", {"50.9", "-1.2", "45.81", "", "", "1.25722917", "", ""}, "20 31 D"},
    {".", " 2031B", {"50.95", "-1.1", "45.855", "", "", "1.34722917", "", ""}, "20 31 B"},
    {".", "  2031B  ", {"50.95", "-1.1", "45.855", "", "", "1.34722917", "", ""}, "20 31 B"},
    {".", "0931A", {"50.95", "-5.7", "45.855", "", "", "-2.79277083", "", ""}, "9 31 A"},
    {",", "0931A", {"50,95", "-5,7", "45,855", "", "", "-2,79277083", "", ""}, "9 31 A"},
    {".", "0831B", {"50.95", "-5.9", "45.855", "", "", "-2.97277083", "", ""}, "8 31 B"},
    {".", "0000", {"57.1", "-9.2", "51.39", "", "", "-5.94277083", "", ""}, "000 D"},
    {".", "0999", {"37.3", "-5.6", "33.57", "", "", "-2.70277083", "", ""}, "9 99 D"},
    {".", "5899D", {"37.25", "14.1", "33.525", "", "", "15.02722917", "", ""}, "58 99 D"},
};

} // namespace

TEST(MeshCarried, TypedCodeCarriedIntoCoordinates) {
    for (const CarryRow& row : kCarried) {
        SCOPED_TRACE(std::string("\"") + row.code + "\", separator " + row.separator);
        FormFixture f(row.separator);
        chooseTypedMesh(*f.window, row.code);
        ASSERT_TRUE(f.form.Check3->checked());
        // Minutes and seconds typed earlier must not add to the carried position.
        f.fill({}, {}, {"10", "20", "30"}, {"1", "2", "3"});

        f.form.MEN2coord();

        EXPECT_EQ(f.fields(), row.after);
        EXPECT_EQ(f.form.Label1->caption(), row.shown);
        EXPECT_EQ(f.form.Text5->text(), row.code);
        EXPECT_EQ(f.services.beeps, 0);
        EXPECT_TRUE(f.services.messages.empty());
    }
}

TEST(MeshCarried, CarriedDegreesAreFromGreenwich) {
    struct Row {
        const char* name;
        bool degreesFromParis; // Check1
        bool gradsFromParis;   // Check2
        const char* grLon;
        const char* shown;
    };
    const Row rows[] = {
        {"grads from Paris, degrees from Greenwich", false, true, "-1.1", "20 31 B"},
        {"neither box", false, false, "1.4969213", "27 31 A"},
        {"both boxes", true, true, "1.4969213", "27 31 A"},
        {"degrees from Paris, grads from Greenwich", true, false, "4.0938426", "33 31 B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        f.form.Check1->setChecked(row.degreesFromParis);
        f.form.Check2->setChecked(row.gradsFromParis);
        chooseTypedMesh(*f.window, "2031B");

        f.form.MEN2coord();

        const std::array<std::string, 8> expected{"50.95", row.grLon,    "45.855", "",
                                                  "",      "1.34722917", "",       ""};
        EXPECT_EQ(f.fields(), expected);
        EXPECT_EQ(f.form.Label1->caption(), row.shown);
    }
}

// --- Codes that carry nothing ---------------------------------------------

TEST(MeshRejected, RejectedCodeChangesNothing) {
    const char* const codes[] = {"",      "   ",   "abcde", "203",   "203B",   "5900A", "9999",
                                 "20315", "-2031", "+2031", "2O31B", "20 31B", "A2031"};
    for (const char* code : codes) {
        for (const bool carry : {true, false}) {
            SCOPED_TRACE(std::string("\"") + code + "\"" + (carry ? "" : " not carried"));
            SequenceServices services;
            plain::PlainWindow window(services);
            Form1& form = window.form();
            form.Command1_Click(); // a position and its code on show
            ASSERT_EQ(form.Label1->caption(), "20 31 B");
            chooseTypedMesh(window, code);
            form.Check3->setChecked(carry);
            const std::vector<std::string> before = snapshot(form);

            EXPECT_NO_THROW(form.MEN2coord());

            EXPECT_EQ(services.events, (std::vector<std::string>{"box:" + kMeshError, "beep"}));
            EXPECT_EQ(snapshot(form), before);
            EXPECT_FALSE(form.Command1->enabled()); // Compute was not run again
        }
    }
}

TEST(MeshRejected, ValidCodeWithoutCarryChangesNothing) {
    for (const char* code : {"2031B", "2031", " 2031B", "0000", "5899D"}) {
        SCOPED_TRACE(std::string("\"") + code + "\"");
        FormFixture f;
        f.form.Command1_Click();
        chooseTypedMesh(*f.window, code);
        f.form.Check3->setChecked(false);
        // Minutes and seconds too: without the carry they are not emptied either.
        f.fill("50.95", "-1.1", {"45", "51", "18"}, {"1", "20", "50"});
        f.form.Label1->setCaption("20 31 B");
        const std::vector<std::string> before = snapshot(f.form);

        f.form.MEN2coord();

        EXPECT_EQ(snapshot(f.form), before);
        EXPECT_EQ(f.services.beeps, 0);
        EXPECT_TRUE(f.services.messages.empty());
    }
}

// --- The whole grid, typed and shown back ---------------------------------

namespace {

std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

} // namespace

TEST(MeshGrid, EveryQuarterOfTheGridComesBack) {
    FormFixture f;
    ASSERT_TRUE(f.window->click(Option1_1));
    std::vector<std::string> failures;
    for (int col = 0; col <= 58; ++col) {
        for (int row = 0; row <= 99; ++row) {
            for (const char letter : {'A', 'B', 'C', 'D'}) {
                const std::string typed = twoDigits(col) + twoDigits(row) + letter;
                const std::string expected = std::to_string(col) + (row < 10 ? "0" : " ") +
                                             std::to_string(row) + ' ' + letter;
                ASSERT_TRUE(f.window->type(Text5, typed));
                f.form.MEN2coord();
                const std::string& shown = f.form.Label1->caption();
                if (shown != expected)
                    failures.push_back(typed + " -> \"" + shown + "\", expected \"" + expected +
                                       "\"");
            }
        }
    }
    std::string first;
    for (std::size_t i = 0; i < failures.size() && i < 5; ++i)
        first += (i ? "; " : "") + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " codes do not come back, first: " << first;
    EXPECT_EQ(f.services.beeps, 0);
    EXPECT_TRUE(f.services.messages.empty());
}

// --- Choosing between the position and a typed code -----------------------

TEST(MeshChoice, ChoosingTheTypedMeshEnablesItsControls) {
    FormFixture f;
    Form1& w = f.form;
    plain::PlainWindow& window = *f.window;
    EXPECT_TRUE(w.Option1[0]->selected());
    EXPECT_FALSE(w.Text5->enabled());
    EXPECT_EQ(window.text(Text5).backColor(), kMenu);

    ASSERT_TRUE(window.click(Option1_1));
    EXPECT_TRUE(w.Option1[1]->selected());
    EXPECT_FALSE(w.Option1[0]->selected());
    EXPECT_TRUE(w.Label10->enabled());
    EXPECT_TRUE(w.Text5->enabled());
    EXPECT_TRUE(w.Check3->enabled());
    EXPECT_EQ(window.text(Text5).backColor(), kWhite);
    EXPECT_EQ(w.Text5->text(), "2031B");
    EXPECT_TRUE(w.Check3->checked());

    ASSERT_TRUE(window.type(Text5, "4512C"));
    ASSERT_TRUE(window.click(Check3));
    ASSERT_FALSE(w.Check3->checked());
    ASSERT_TRUE(window.click(Option1_0));
    EXPECT_TRUE(w.Option1[0]->selected());
    EXPECT_FALSE(w.Option1[1]->selected());
    EXPECT_FALSE(w.Label10->enabled());
    EXPECT_FALSE(w.Text5->enabled());
    EXPECT_FALSE(w.Check3->enabled());
    EXPECT_EQ(window.text(Text5).backColor(), kMenu);
    EXPECT_EQ(w.Text5->text(), "4512C");
    EXPECT_FALSE(w.Check3->checked());
    // Off, the entry is out of the user's reach.
    EXPECT_FALSE(window.type(Text5, "2031B"));
    EXPECT_FALSE(window.click(Check3));

    // Selecting by program goes through the same handling.
    w.Option1[1]->setSelected(true);
    EXPECT_TRUE(w.Text5->enabled());
    EXPECT_EQ(window.text(Text5).backColor(), kWhite);
    EXPECT_FALSE(w.Check3->checked());
    EXPECT_EQ(f.services.beeps, 0);
}

TEST(MeshChoice, ReselectingOrOtherIndexChangesNothing) {
    FormFixture f;
    Form1& w = f.form;
    plain::PlainControl& text5 = f.window->text(Text5);
    const Colour marker = Colour::fromRgb(1, 2, 3);
    const auto mark = [&] {
        w.Label10->setEnabled(true);
        w.Text5->setEnabled(false);
        w.Text5->setBackColor(marker);
    };
    const auto unchanged = [&] {
        return w.Label10->enabled() && !w.Text5->enabled() && text5.backColor() == marker;
    };

    // The controls are put in a state that neither choice gives, so any
    // handling that runs shows.
    mark();
    ASSERT_TRUE(f.window->click(Option1_0));
    EXPECT_TRUE(w.Option1[0]->selected());
    EXPECT_TRUE(unchanged()) << "re-selecting \"/ coordonnées\"";

    w.Option1[1]->setSelected(true);
    mark();
    ASSERT_TRUE(f.window->click(Option1_1));
    EXPECT_TRUE(w.Option1[1]->selected());
    EXPECT_TRUE(unchanged()) << "re-selecting \"/ MEN\"";

    for (const int index : {-1, 2}) {
        w.Option1_Click(index);
        EXPECT_TRUE(w.Option1[1]->selected());
        EXPECT_TRUE(unchanged()) << "Option1_Click(" << index << ")";
    }
}

TEST(MeshChoice, RazLeavesTheMeshEntryAlone) {
    FormFixture f;
    Form1& w = f.form;
    chooseTypedMesh(*f.window, "4512C");
    ASSERT_TRUE(f.window->click(Check3));

    ASSERT_TRUE(f.window->click(Command3));

    EXPECT_EQ(w.Text1->text(), ""); // Raz did run
    EXPECT_TRUE(w.Option1[1]->selected());
    EXPECT_TRUE(w.Text5->enabled());
    EXPECT_TRUE(w.Check3->enabled());
    EXPECT_TRUE(w.Label10->enabled());
    EXPECT_EQ(f.window->text(Text5).backColor(), kWhite);
    EXPECT_EQ(w.Text5->text(), "4512C");
    EXPECT_FALSE(w.Check3->checked());
}

// --- Huge typed text -------------------------------------------------------

TEST(MeshHuge, HugeTypedTextIsHandled) {
    const std::size_t mega = std::size_t{1} << 20;
    std::string accented;
    for (std::size_t i = 0; i < mega; ++i)
        accented += "é";
    struct Row {
        const char* name;
        std::string typed;
        bool accepted;
    };
    const Row rows[] = {
        {"1 MB of digits", std::string(mega, '2'), false},
        {"1 MB of blanks", std::string(mega, ' '), false},
        {"1 MB of letters", std::string(mega, 'x'), false},
        {"1 MB of non-ASCII", accented, false},
        {"2031 then 1 MB of digits", "2031" + std::string(mega, '7'), false},
        {"2031B then 1 MB of letters", "2031B" + std::string(mega, 'x'), true},
        {"2031B in 1 MB of blanks each side",
         std::string(mega, ' ') + "2031B" + std::string(mega, ' '), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        chooseTypedMesh(*f.window, row.typed);
        ASSERT_EQ(f.form.Text5->text(), row.typed);
        f.fill({}, {}, {}, {});

        EXPECT_NO_THROW(f.form.MEN2coord());

        if (row.accepted) {
            EXPECT_EQ(f.form.Text3[0]->text(), "45.855");
            EXPECT_EQ(f.form.Text4[0]->text(), "1.34722917");
            EXPECT_EQ(f.form.Label1->caption(), "20 31 B");
            EXPECT_EQ(f.services.beeps, 0);
            EXPECT_TRUE(f.services.messages.empty());
        } else {
            EXPECT_EQ(f.form.Text3[0]->text(), "");
            EXPECT_EQ(f.services.messages, std::vector<std::string>{kMeshError});
            EXPECT_EQ(f.services.beeps, 1);
        }
    }
}
