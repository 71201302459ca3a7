// The keyboard focus through the host, on plain controls: the start-up field's
// text selected, and a control that disables itself while it holds the focus
// (Calculer after computing) handing it back to the coordinate field last
// typed in, never onward to Quitter. F1 shows About.

#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace maillor;
using enum ControlId;

namespace {

TEST(Focus, StartUpFieldHoldsTheFocusWithItsTextSelected) {
    FormFixture f;
    EXPECT_EQ(f.window->focus(), Text1);
    EXPECT_EQ(f.window->text(Text1).selectedText, "50.95");
    EXPECT_EQ(f.window->text(Text2).selectedText, "");
}

struct Typed {
    const char* name;
    std::vector<std::pair<ControlId, std::string>> typing; // in this order
    ControlId back;
    std::string selected;
};

class CalculerHandsTheFocusBack : public testing::TestWithParam<Typed> {};

TEST_P(CalculerHandsTheFocusBack, ToTheFieldLastTypedIn) {
    FormFixture f;
    for (const auto& [field, text] : GetParam().typing)
        ASSERT_TRUE(f.window->type(field, text));
    ASSERT_TRUE(f.window->click(Command1));
    EXPECT_FALSE(f.window->button(Command1).enabled());
    EXPECT_EQ(f.window->focus(), GetParam().back);
    EXPECT_EQ(f.window->text(GetParam().back).selectedText, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CalculerHandsTheFocusBack,
    testing::Values(Typed{"nothing_typed", {}, Text1, "50.95"},
                    Typed{"grads_longitude", {{Text1, "52,5"}, {Text2, "-1"}}, Text2, "-1"},
                    Typed{"degrees_seconds", {{Text3_0, "45"}, {Text3_2, "30"}}, Text3_2, "30"},
                    Typed{"longitude_degrees", {{Text4_0, "2,5"}}, Text4_0, "2,5"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Focus, TheMeshEntryIsNotACoordinateField) {
    FormFixture f;
    f.window->type(Text2, "-1");
    f.window->click(Option1_1);
    ASSERT_TRUE(f.window->type(Text5, "2031B"));
    f.window->click(Command1);
    EXPECT_EQ(f.window->focus(), Text2);
}

TEST(Focus, ADisabledFieldIsNotWhereTheFocusGoes) {
    FormFixture f;
    f.window->type(Text3_0, "45");
    f.window->type(Text3_1, "30");
    f.form.Min3Off();
    f.window->click(Command1);
    EXPECT_EQ(f.window->focus(), Text1);
}

TEST(Focus, AControlWithoutTheFocusMovesNothing) {
    FormFixture f;
    f.window->type(Text2, "-1");
    // Enter in the field computes; Calculer, disabled without the focus, leaves it.
    f.window->key(Text2, 13);
    EXPECT_FALSE(f.window->button(Command1).enabled());
    EXPECT_EQ(f.window->focus(), Text2);
    EXPECT_EQ(f.window->text(Text2).selectedText, "");
}

TEST(Focus, F1ShowsAbout) {
    FormFixture f;
    f.window->help();
    ASSERT_EQ(f.services.messages.size(), 1u);
    EXPECT_EQ(f.services.messages[0], "Maillor 1.0.0\n"
                                      "Conversion degrés grades MEN\n"
                                      "\n"
                                      "Licence MIT, Copyright (c) 2026 The Maillor developers\n"
                                      "https://maillor.fr/");
}

} // namespace
