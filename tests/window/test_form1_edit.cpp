// Editing one format clears the other; the partner "0"; the grads keys.

#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace maillor;
using enum ControlId;

namespace {

using Fields = std::array<std::string, 8>; // Text1, Text2, Text3(0..2), Text4(0..2)

// A row holds the contents of all eight fields before and after, so a field that must stay
// untouched is checked as strictly as one that must change.
struct TypingRow {
    const char* name;
    Fields before;
    ControlId typedInto;
    const char* keys; // typed one by one at the end of the field's text
    Fields after;
};

// The partner "0" depends on the field typed in: Text1 and Text3(0) give it to an empty Text2 or
// Text4(0), while Text2 and Text4(1) write nothing back. A single blank counts as filled, so it is
// kept.
const TypingRow kTyping[] = {
    {"Text1 with Text2 empty: Text2 gets 0",
     {"", "", "45", "1", "2", "3", "4", "5"},
     Text1,
     "5",
     {"5", "0", "", "", "", "", "", ""}},
    {"Text2 with Text1 empty: Text1 stays empty",
     {"", "", "45", "", "", "3", "", ""},
     Text2,
     "7",
     {"", "7", "", "", "", "", "", ""}},
    {"Text3(0) with Text4(0) a blank: left alone",
     {"1", "2", "", "", "", " ", "", ""},
     Text3_0,
     "4",
     {"", "", "4", "", "", " ", "", ""}},
    {"Text3(0) with Text4(0) empty: Text4(0) gets 0",
     {"1", "2", "", "", "", "", "", ""},
     Text3_0,
     "4",
     {"", "", "4", "", "", "0", "", ""}},
    {"Text4(1) empties the grads, never writes Text3(0)",
     {"1", "2", "", "", "", "3", "", ""},
     Text4_1,
     "9",
     {"", "", "", "", "", "3", "9", ""}},
    {"Text2 after a computation empties all degrees",
     {"50.95", "-1.1", "45.855", "1", "2", "1.34722917", "3", "4"},
     Text2,
     "0",
     {"50.95", "-1.10", "", "", "", "", "", ""}},
    {"Text1, two keys: 5 then 1",
     {"", "", "45", "1", "2", "3", "4", "5"},
     Text1,
     "51",
     {"51", "0", "", "", "", "", "", ""}},
};

} // namespace

TEST(Edit, Typing) {
    for (const TypingRow& row : kTyping) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        Form1& w = f.form;
        f.fill(row.before[0], row.before[1], {row.before[2], row.before[3], row.before[4]},
               {row.before[5], row.before[6], row.before[7]});
        // Set after the fill, so that the empty caption expected below can only come from the
        // typing.
        w.Label1->setCaption("20 31 B");
        w.CheckOff();
        w.Min4On(); // so that Text4(1) takes keys

        // Each keystroke is one change of the field.
        std::string text = f.window->text(row.typedInto).text();
        // The window takes the whole new text, not the key alone: "0" typed after "-1.1" is sent
        // as "-1.10", and "51" is sent as "5", then "51". On the second key Text2 already holds
        // its "0" and keeps it.
        for (const char* key = row.keys; *key; ++key) {
            text += *key;
            ASSERT_TRUE(f.window->type(row.typedInto, text));
        }

        EXPECT_EQ(f.fields(), row.after);
        EXPECT_EQ(w.Label1->caption(), "");
        EXPECT_TRUE(w.Command1->enabled());
        EXPECT_TRUE(w.Check1->enabled());
        EXPECT_TRUE(w.Check2->enabled());
        // The flag must be on again once the handlers return; left off, the next edit would no
        // longer clear the other format.
        EXPECT_TRUE(w.ClearOnEdit);
    }
}

TEST(Edit, ComputeWritesClearNothingAndTheCodeStays) {
    FormFixture f;
    f.form.Command1_Click();
    EXPECT_EQ(f.form.Text1->text(), "50.95");
    EXPECT_EQ(f.form.Text2->text(), "-1.1");
    // The start-up latitude of 50.95 grads times 0.9 gives 45.855 degrees.
    EXPECT_EQ(f.form.Text3[0]->text(), "45.855");
    EXPECT_EQ(f.form.Label1->caption(), "20 31 B");
}

TEST(Edit, NestedHandlersClearNothing) {
    // Writing "0" into the empty Text4(0) runs its handler with ClearOnEdit
    // off: it enables the longitude minutes but leaves the grads Text3 just emptied.
    FormFixture f;
    Form1& w = f.form;
    // Disabled at the start, so finding it enabled below shows that the nested handler ran.
    ASSERT_FALSE(w.Text4[1]->enabled());
    w.Text3[0]->setText("45");
    EXPECT_EQ(w.Text4[0]->text(), "0");
    EXPECT_TRUE(w.Text4[1]->enabled());
    EXPECT_TRUE(w.Text4[2]->enabled());
    EXPECT_EQ(f.window->text(Text4_2).backColor(), Colour::of(SystemColour::WindowBackground));
    EXPECT_TRUE(w.Text3[1]->enabled());
    EXPECT_EQ(w.Text3[0]->text(), "45");
    EXPECT_EQ(w.Text1->text(), "");
}

namespace {

constexpr int kEnter = 13;
constexpr int kUp = 38;
constexpr int kDown = 40;
// Shift states passed along with a key; 0 means neither is held.
constexpr int kShift = 1;
constexpr int kCtrl = 2;

struct ArrowRow {
    const char* name;
    ControlId from;
    int key;
    int shift;
    ControlId to;
};

// With only two grads fields, Up and Down both lead to the other one, and holding Shift or Ctrl
// changes nothing.
const ArrowRow kArrows[] = {
    {"Up in Text1", Text1, kUp, 0, Text2},
    {"Down in Text1", Text1, kDown, 0, Text2},
    {"Shift+Down in Text2", Text2, kDown, kShift, Text1},
    {"Ctrl+Up in Text2", Text2, kUp, kCtrl, Text1},
};

} // namespace

TEST(Edit, ArrowsMoveBetweenGradsFields) {
    for (const ArrowRow& row : kArrows) {
        SCOPED_TRACE(row.name);
        FormFixture f;
        ASSERT_TRUE(f.window->key(row.from, row.key, row.shift));
        EXPECT_EQ(f.window->focus(), row.to);
        // Nothing computed.
        EXPECT_EQ(f.form.Text3[0]->text(), "");
    }
}

TEST(Edit, KeysInDegreeFieldsDoNothing) {
    FormFixture f;
    // Degrees are filled and grads left empty so that a computation would show: 45 / 0.9 would put
    // 50 in Text1.
    f.fill("", "", {"45", "", ""}, {"1", "", ""});
    for (int key : {kEnter, kUp, kDown})
        ASSERT_TRUE(f.window->key(Text3_0, key));
    EXPECT_EQ(f.form.Text1->text(), "");
    // The form starts with the focus in Text1, so sending a key to Text3(0) moves it there, and
    // the arrows must then leave it in place.
    EXPECT_EQ(f.window->focus(), Text3_0);
}
