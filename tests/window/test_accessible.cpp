// What the layout table tells a screen reader, whatever toolkit reads it: a
// name for every control the keyboard reaches, told apart from the others;
// what each button and check box does; labels tied to the one control they
// name; the rule a separator, the notice an alert, the option pair a group.
// And what the host gives screen readers to speak after "Calculer".

#include "form_fixture.h"
#include "window/keys.h"
#include "window/layout.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace maillor;
using enum ControlId;

namespace {

// What a screen reader reads as the name: the name of the column, or else the
// caption without its surrounding blanks.
std::string spokenName(const ControlDesign& design) {
    std::string_view name = design.access.name.empty() ? design.caption : design.access.name;
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

bool insideAlert(const ControlDesign& design) {
    for (ControlId c = design.id; c != ControlId::Window; c = designOf(c).container)
        if (designOf(c).access.role == Role::Alert)
            return true;
    return false;
}

} // namespace

TEST(Accessible, EveryControlTheKeyboardReachesHasItsOwnName) {
    std::map<std::string, std::string> seen; // spoken name -> design name
    for (const ControlDesign& design : layoutTable()) {
        if (!takesFocus(design.kind))
            continue;
        const std::string name = spokenName(design);
        SCOPED_TRACE(std::string(design.name) + " " + std::to_string(design.index));
        EXPECT_FALSE(name.empty());
        const auto [where, fresh] = seen.emplace(name, design.name);
        EXPECT_TRUE(fresh) << "« " << name << " » also names " << where->second;
    }
}

TEST(Accessible, ButtonsAndCheckBoxesSayWhatTheyDo) {
    for (const ControlDesign& design : layoutTable()) {
        if (design.kind != Kind::Button && design.kind != Kind::CheckBox)
            continue;
        EXPECT_FALSE(design.access.description.empty()) << design.name << " " << design.index;
    }
}

// The three the issue names, in the words a user hears.
TEST(Accessible, TheButtonsOfTheIssueSayWhatTheyDo) {
    EXPECT_EQ(designOf(Command3).access.description, "Effacer les coordonnées");
    EXPECT_EQ(designOf(Command4_0).access.description,
              "Lire la position d'une adresse Géoportail copiée");
    EXPECT_EQ(designOf(Command5_0).access.description,
              "Ouvrir la position, ou la maille choisie, sur Géoportail");
}

// A design name read aloud ("Label5", "FraFlash") is a fault: such captions
// are replaced at start-up, or belong to the notice, which no one reaches
// while it is hidden and which is announced by the text it is given.
TEST(Accessible, NoDesignNameIsReadAsAName) {
    const std::set<ControlId> replacedAtStart{Label5, Label6, Label12};
    for (const ControlDesign& design : layoutTable()) {
        if (spokenName(design) != design.name)
            continue;
        EXPECT_TRUE(replacedAtStart.contains(design.id) || insideAlert(design)) << design.name;
    }
}

TEST(Accessible, LabelsNameOneControlEach) {
    const std::map<ControlId, ControlId> expected{
        {label2, Text1}, {Label3, Text2}, {Label4, Label1}, {Label10, Text5}};
    std::map<ControlId, ControlId> tied;
    for (const ControlDesign& design : layoutTable()) {
        if (!design.access.labelFor)
            continue;
        EXPECT_EQ(design.kind, Kind::Label) << design.name;
        const ControlDesign& named = designOf(*design.access.labelFor);
        EXPECT_EQ(named.container, design.container) << design.name;
        EXPECT_TRUE(tied.emplace(design.id, named.id).second);
    }
    EXPECT_EQ(tied, expected);
    // The field keeps a name of its own, which a tied label does not override.
    EXPECT_FALSE(designOf(Text1).access.name.empty());
}

TEST(Accessible, RolesBeyondTheKinds) {
    std::map<ControlId, Role> roles;
    for (const ControlDesign& design : layoutTable())
        if (design.access.role != Role::OfKind)
            roles.emplace(design.id, design.access.role);
    const std::map<ControlId, Role> expected{
        {Label9, Role::Separator}, {Frame1, Role::Group}, {FraFlash, Role::Alert}};
    EXPECT_EQ(roles, expected);
    // The group is named by what the map buttons centre on.
    EXPECT_EQ(designOf(Frame1).access.name, "Cartes centrées sur");
    // The rule reads as nothing but a separator.
    EXPECT_TRUE(designOf(Label9).access.name.empty());
}

// The results are written where the focus is not: they are given to speak,
// each field "Calculer" wrote by its name, then the mesh code.
TEST(Accessible, CalculerAnnouncesWhatItWrote) {
    struct Case {
        const char* name;
        bool degreesGiven; // else the default grads
        bool byEnter;
        std::string words;
    };
    const Case cases[] = {
        {"grads, Calculer", false, false,
         "Latitude, degrés 45.855 ; Longitude, degrés 1.34722917 ; maille MEN 20 31 B"},
        {"grads, Enter", false, true,
         "Latitude, degrés 45.855 ; Longitude, degrés 1.34722917 ; maille MEN 20 31 B"},
        {"degrees, Calculer", true, false,
         "Latitude en grades 50.95 ; Longitude en grades -1.1 ; maille MEN 20 31 B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture f;
        if (c.degreesGiven)
            f.fill("", "", {"45.855", "", ""}, {"1.34722917", "", ""});
        EXPECT_TRUE(c.byEnter ? f.window->key(Text1, keys::kEnter) : f.window->click(Command1));
        EXPECT_EQ(f.window->announced, std::vector<std::string>{c.words});
    }
}

TEST(Accessible, NothingToSayNothingAnnounced) {
    FormFixture f;
    // Arrows move between the grads fields; Raz and the maps write no results.
    f.window->key(Text1, keys::kDown);
    f.window->click(Command3);
    f.window->type(Text1, "50.95");
    f.window->type(Text2, "-1.1");
    f.window->click(Command5_0);
    EXPECT_TRUE(f.window->announced.empty());
}
