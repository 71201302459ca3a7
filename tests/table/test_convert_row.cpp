// One row converted from grads, from degrees and from a mesh code, with the
// window's numbers: each expected value below is what the window shows for
// the same position and the same two "/ Paris" boxes.

#include "table/cells.h"
#include "table/convert_row.h"

#include <gtest/gtest.h>
#include <string>

using namespace maillor;

namespace {

using Fields = std::array<std::string, 5>;

// One input row and its five expected cells. first and second go to convertRow in that order:
// latitude and longitude, or a mesh code and an empty second cell. The fields are compared as
// text, so "-6." and "-6" would not match.
struct Case {
    const char* first;
    const char* second;
    Fields expected; // lat_grades, lon_grades, lat_degres, lon_degres, maille
};

// The defaults are grads counted from Paris, degrees from Greenwich and a dot as the output mark,
// so a test names just what it changes. mark comes in as a view; the callers here pass string
// literals, which live as long as the program.
RowOptions options(Source source, bool gradsFromGreenwich = false, bool degreesFromParis = false,
                   std::string_view mark = ".") {
    RowOptions o;
    o.source = source;
    o.gradsFromGreenwich = gradsFromGreenwich;
    o.degreesFromParis = degreesFromParis;
    o.mark = mark;
    return o;
}

// Takes a pointer range because the case arrays differ in length. A good row needs an empty error
// as well as equal fields. The EXPECT checks do not stop the loop, so one run reports every bad
// case, labelled with what and its two inputs.
void expectRows(const Case* begin, const Case* end, const RowOptions& o, const char* what) {
    for (const Case* c = begin; c != end; ++c) {
        const RowResult row = convertRow(c->first, c->second, o);
        EXPECT_EQ(row.error, "") << what << ": " << c->first << " / " << c->second;
        EXPECT_EQ(row.fields, c->expected) << what << ": " << c->first << " / " << c->second;
    }
}

// Degrees are 0.9 times the grads, and the longitude then shifts by the 2.33722917 degrees of
// Paris: 50.95 gives 45.855, and -1.1 gives -0.99 + 2.33722917 = 1.34722917.
TEST(ConvertRow, FromGradsCountedFromParis) {
    // Input may use a comma or an exponent. Output uses the chosen mark and keeps it after a whole
    // number, as in "-6.". Latitudes 57.2 and 50 sit on mesh edges and go to the mesh south of the
    // edge, rows 00 and 36; longitudes 0 and -6 sit on the middle line of their mesh and go to its
    // eastern quarter, B.
    const Case cases[] = {
        {"50.95", "-1.1", {"50.95", "-1.1", "45.855", "1.34722917", "2031B"}},
        {"50,95", "-1,1", {"50.95", "-1.1", "45.855", "1.34722917", "2031B"}},
        {"56.55", "0.3", {"56.55", "0.3", "50.895", "2.60722917", "2403A"}},
        {"50.95", "-6", {"50.95", "-6.", "45.855", "-3.06277083", "0831B"}},
        {"57.2", "0", {"57.2", "0.", "51.48", "2.33722917", "2300B"}},
        {"5e1", "-1.1", {"50.", "-1.1", "45.", "1.34722917", "2036B"}},
    };
    expectRows(std::begin(cases), std::end(cases), options(Source::Grads), "grads");
}

TEST(ConvertRow, TheOtherMeridians) {
    // Grads from Greenwich: the mesh is still that of the Paris grads.
    const Case greenwich[] = {
        {"50.95", "1.4969213", {"50.95", "1.4969213", "45.855", "1.34722917", "2031B"}}};
    // 1.4969213 grads from Greenwich less 2.5969213 for Paris is -1.1, the longitude that decides
    // the mesh.
    expectRows(std::begin(greenwich), std::end(greenwich), options(Source::Grads, true),
               "grads from Greenwich");
    const Case parisDegrees[] = {{"50.95", "-1.1", {"50.95", "-1.1", "45.855", "-0.99", "2031B"}}};
    // With both longitudes counted from Paris there is no shift: -1.1 * 0.9 = -0.99.
    expectRows(std::begin(parisDegrees), std::end(parisDegrees),
               options(Source::Grads, false, true), "degrees from Paris");
    const Case both[] = {
        {"50.95", "1.4969213", {"50.95", "1.4969213", "45.855", "-0.99", "2031B"}}};
    expectRows(std::begin(both), std::end(both), options(Source::Grads, true, true),
               "grads from Greenwich, degrees from Paris");
    // The same sums backwards: -0.99 / 0.9 = -1.1 from Paris, and adding 2.5969213 gives 1.4969213
    // from Greenwich.
    const Case degreesBoth[] = {
        {"45.855", "-0.99", {"50.95", "1.4969213", "45.855", "-0.99", "2031B"}}};
    expectRows(std::begin(degreesBoth), std::end(degreesBoth), options(Source::Degrees, true, true),
               "degrees from Paris to grads from Greenwich");
}

TEST(ConvertRow, FromDegrees) {
    // "45 51 18" reads as 45 + 51/60 + 18/3600 = 45.855. 1°20'50" is 1.34722222, a little short of
    // 1.34722917, hence -1.10000772 grads and not -1.1. A W and a leading minus must give the same
    // row.
    const Case cases[] = {
        {"45.855", "1.34722917", {"50.95", "-1.1", "45.855", "1.34722917", "2031B"}},
        {"45 51 18", "1°20'50\"", {"50.95", "-1.10000772", "45.855", "1.34722222", "2031B"}},
        {"48°51'24,5\"N",
         "2°21'7,5\"E",
         {"54.28533951", "0.01650463", "48.85680556", "2.35208333", "2314D"}},
        {"47°13'6\"",
         "1°33'14\"W",
         {"52.46481481", "-4.32346451", "47.21833333", "-1.55388889", "1223D"}},
        {"47°13'6\"",
         "-1°33'14\"",
         {"52.46481481", "-4.32346451", "47.21833333", "-1.55388889", "1223D"}},
    };
    expectRows(std::begin(cases), std::end(cases), options(Source::Degrees), "degrees");
}

TEST(ConvertRow, FromMeshCodes) {
    // A code converts to the centre of its area, so it need not bring back the point it came from:
    // -6 grads gives 0831B above, and 0831B gives -5.9. A mesh is 0.4 grads wide and 0.2 high:
    // 2031 has its centre at 50.9 / -1.2 and its north-eastern quarter B at 50.95 / -1.1. Columns
    // count eastwards, rows southwards, and a one-digit column gets its zero back in the output.
    const Case cases[] = {
        {"2031B", "", {"50.95", "-1.1", "45.855", "1.34722917", "2031B"}},
        {"2031b", "", {"50.95", "-1.1", "45.855", "1.34722917", "2031B"}},
        {" 2031A\t", "", {"50.95", "-1.3", "45.855", "1.16722917", "2031A"}},
        // Without a letter, the centre of the whole mesh, and the mesh alone:
        // the centre is the corner of the four quarters, none of them typed.
        {"2031", "", {"50.9", "-1.2", "45.81", "1.25722917", "2031"}},
        {"20 31", "", {"50.9", "-1.2", "45.81", "1.25722917", "2031"}},
        {"0831B", "", {"50.95", "-5.9", "45.855", "-2.97277083", "0831B"}},
        {"20 31 B", "", {"50.95", "-1.1", "45.855", "1.34722917", "2031B"}},
        {"2031 b", "", {"50.95", "-1.1", "45.855", "1.34722917", "2031B"}},
        {"8 31 B", "", {"50.95", "-5.9", "45.855", "-2.97277083", "0831B"}},
        {"803 D", "", {"56.45", "-5.9", "50.805", "-2.97277083", "0803D"}},
        {"0999", "", {"37.3", "-5.6", "33.57", "-2.70277083", "0999"}},
        {"5899D", "", {"37.25", "14.1", "33.525", "15.02722917", "5899D"}},
    };
    expectRows(std::begin(cases), std::end(cases), options(Source::Mesh), "mesh");
    const Case parisDegrees[] = {{"2031B", "", {"50.95", "-1.1", "45.855", "-0.99", "2031B"}}};
    expectRows(std::begin(parisDegrees), std::end(parisDegrees), options(Source::Mesh, false, true),
               "mesh, degrees from Paris");
}

TEST(ConvertRow, DecimalMarkOfTheOutput) {
    // The mark rules the numbers written, not those read: the input has a dot and must still be
    // understood.
    const RowResult row = convertRow("50.95", "-6", options(Source::Grads, false, false, ","));
    const Fields expected{"50,95", "-6,", "45,855", "-3,06277083", "0831B"};
    EXPECT_EQ(row.fields, expected);
}

TEST(ConvertRow, Refused) {
    // 1e400 is more than a double holds and is blamed on its cell, while 1e308 and 1e306 fit in
    // one and get a reason without a cell name. The pole is at 100 grads or 90 degrees, so 100,5
    // and 90,01 are refused.
    const struct {
        Source source;
        const char* first;
        const char* second;
        const char* reason;
    } cases[] = {
        {Source::Grads, "", "1", "latitude : cellule vide"},
        {Source::Grads, "50", " ", "longitude : cellule vide"},
        {Source::Grads, "50,9x", "1", "latitude : nombre illisible"},
        {Source::Grads, "50", "1e400", "longitude : nombre trop grand"},
        {Source::Grads, "50", "1e308", "nombre trop grand"}, // finite, but not once in degrees
        {Source::Grads, "1e300", "0", "latitude : au-dela du pole"},
        {Source::Grads, "100,5", "0", "latitude : au-dela du pole"},
        {Source::Degrees, "48°51'", "abc", "longitude : angle illisible"},
        {Source::Degrees, "48°61'", "2", "latitude : minutes ou secondes >= 60"},
        {Source::Degrees, "1e400", "2", "latitude : nombre trop grand"},
        {Source::Degrees, "45", "1e306", "nombre trop grand"},
        {Source::Degrees, "90,01", "2", "latitude : au-dela du pole"},
        {Source::Mesh, "", "", "cellule vide"},
        {Source::Mesh, "5900A", "", "code maille illisible"},
        {Source::Mesh, "203", "", "code maille illisible"},
        {Source::Mesh, "abcde", "", "code maille illisible"},
        // Once read as the mesh centre with quarter D, 8.6 km from the quarter meant.
        {Source::Mesh, "2031X", "", "code maille illisible"},
        {Source::Mesh, "2031-B", "", "code maille illisible"},
        {Source::Mesh, "2031BB", "", "code maille illisible"},
        {Source::Mesh, "2031B ici", "", "code maille illisible"},
    };
    for (const auto& c : cases) {
        const RowResult row = convertRow(c.first, c.second, options(c.source));
        EXPECT_EQ(row.error, c.reason) << c.first << " / " << c.second;
        // A refused row hands back five empty cells, even when one input was readable: in 48°51' /
        // abc the latitude is good, yet nothing of it may show.
        EXPECT_EQ(row.fields, Fields{}) << c.first << " / " << c.second;
        EXPECT_FALSE(row.converted) << c.first << " / " << c.second;
    }
}

TEST(ConvertRow, OutsideTheGridStillConverted) {
    // Grads and degrees are defined everywhere: only the mesh is missing.
    const struct {
        // With rows 0.2 high from 57.2 down and columns 0.4 wide from -9.4 eastwards, 58 is above
        // row 00, 37 would be row 101, -10 is west of column 00 and 30.6 would be column 100.
        // London is too far north at 57.23 grads, Lisbon too far west at -12.75. -100 is the pole
        // itself and is accepted.
        Source source;
        const char* first;
        const char* second;
        Fields expected;
    } cases[] = {
        {Source::Grads, "58", "0", {"58.", "0.", "52.2", "2.33722917", ""}},
        {Source::Grads, "37", "0", {"37.", "0.", "33.3", "2.33722917", ""}},
        {Source::Grads, "50", "-10", {"50.", "-10.", "45.", "-6.66277083", ""}},
        {Source::Grads, "50", "30.6", {"50.", "30.6", "45.", "29.87722917", ""}},
        {Source::Grads, "-100", "0", {"-100.", "0.", "-90.", "2.33722917", ""}},
        {Source::Degrees, "60", "2", {"66.66666667", "-0.37469908", "60.", "2.", ""}},
        // London, Lisbon.
        {Source::Degrees,
         "51.5074",
         "-0.1278",
         {"57.23044444", "-2.7389213", "51.5074", "-0.1278", ""}},
        {Source::Degrees,
         "38°43'N",
         "9°8'W",
         {"43.01851852", "-12.74506945", "38.71666667", "-9.13333333", ""}},
    };
    for (const auto& c : cases) {
        const RowResult row = convertRow(c.first, c.second, options(c.source));
        // error and converted answer different questions: this row has a message and still counts
        // as converted. Code that took a message to mean "no numbers" would drop four good fields.
        EXPECT_EQ(row.error, "hors de la grille MEN") << c.first << " / " << c.second;
        EXPECT_EQ(row.fields, c.expected) << c.first << " / " << c.second;
        EXPECT_TRUE(row.converted) << c.first << " / " << c.second;
    }
}

} // namespace
