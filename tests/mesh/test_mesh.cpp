// The MEN grid in both directions: position to code, the shown text of a
// code, and a typed code back to the centre of its quarter or mesh.

#include "mesh/mesh.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using maillor::MeshCode;
using maillor::TypedMeshStatus;

namespace {

constexpr double kTolerance = 1e-9;

// The window writes grads to eight decimals before they are read again.
double toEightDecimals(double value) {
    return std::round(value * 1e8) / 1e8;
}

TEST(Mesh, PositionToCode) {
    struct Row {
        const char* name;
        double lat;
        double lon;
        int col;
        int row;
        char quarter;
        const char* shown;
    };
    const Row rows[] = {
        {"50.95/-1.1 start-up", 50.95, -1.1, 20, 31, 'B', "20 31 B"},
        {"56.55/0.3 one-digit row", 56.55, 0.3, 24, 3, 'A', "2403 A"},
        {"50.95/-6.0 one-digit column", 50.95, -6.0, 8, 31, 'B', "8 31 B"},
        {"56.45/-5.9 one-digit column and row", 56.45, -5.9, 8, 3, 'D', "803 D"},
        {"57.2/0 north edge", 57.2, 0.0, 23, 0, 'B', "2300 B"},
        // An odd negative half column is odd like its absolute value: west half.
        {"50.95/-1.3 negative odd half", 50.95, -1.3, 20, 31, 'A', "20 31 A"},
        {"50.85/-1.3 south-west", 50.85, -1.3, 20, 31, 'C', "20 31 C"},
        {"50.9/-1.2 mesh centre", 50.9, -1.2, 20, 31, 'D', "20 31 D"},
        // Edges belong to the column east of them and to the row south of them.
        {"57.2/-0.2 west edge of column 23", 57.2, -0.2, 23, 0, 'A', "2300 A"},
        {"50.95/0.2 column edge", 50.95, 0.2, 24, 31, 'A', "24 31 A"},
        {"57.0/0 row edge", 57.0, 0.0, 23, 1, 'B', "2301 B"},
        {"57.1/0 half-row edge", 57.1, 0.0, 23, 0, 'D', "2300 D"},
        {"57.2/-9.39999999 north-west corner", 57.2, -9.39999999, 0, 0, 'A', "000 A"},
        {"50.95/-9.2 column 0", 50.95, -9.2, 0, 31, 'B', "0 31 B"},
        {"37.20000001/30.59999999 south-east corner", 37.20000001, 30.59999999, 99, 99, 'D',
         "99 99 D"},
        {"37.25/14.1 column 58", 37.25, 14.1, 58, 99, 'D', "58 99 D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<MeshCode> code = maillor::meshFromGrads(row.lat, row.lon);
        EXPECT_TRUE(code.has_value());
        if (!code) {
            continue;
        }
        EXPECT_EQ(code->col, row.col);
        EXPECT_EQ(code->row, row.row);
        EXPECT_EQ(code->quarter, row.quarter);
        EXPECT_EQ(maillor::shownForm(*code), row.shown);
    }
}

TEST(Mesh, PositionOutsideGrid) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        double lat;
        double lon;
    };
    const Row rows[] = {
        {"lat 58, row -4", 58.0, 0.0},
        {"lat 57.20000001, row -1", 57.20000001, 0.0},
        {"lat 37, row 101", 37.0, 0.0},
        {"lat 37.2, row 100", 37.2, 0.0},
        {"lon -10, column -2", 50.95, -10.0},
        // In double arithmetic -9.4 + 0.2 lands just below -9.2: column -1.
        {"lon -9.4", 50.95, -9.4},
        {"lon 30.6, column 100", 50.95, 30.6},
        {"lat 1e300", 1e300, 0.0},
        {"lat -1e300", -1e300, 0.0},
        {"lon 1e300", 50.95, 1e300},
        {"lon -1e300", 50.95, -1e300},
        {"lon 1e20, beyond int", 50.95, 1e20},
        {"lat inf", inf, 0.0},
        {"lat -inf", -inf, 0.0},
        {"lon inf", 50.95, inf},
        {"lon -inf", 50.95, -inf},
        {"lat nan", nan, 0.0},
        {"lon nan", 50.95, nan},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(maillor::meshFromGrads(row.lat, row.lon).has_value());
    }
}

TEST(Mesh, ShownForm) {
    struct Row {
        const char* name;
        int col;
        int row;
        char quarter;
        const char* shown;
    };
    const Row rows[] = {
        {"20 31 B", 20, 31, 'B', "20 31 B"}, {"24 3 A", 24, 3, 'A', "2403 A"},
        {"8 31 B", 8, 31, 'B', "8 31 B"},    {"8 3 D", 8, 3, 'D', "803 D"},
        {"23 0 B", 23, 0, 'B', "2300 B"},    {"0 0 A", 0, 0, 'A', "000 A"},
        {"58 9 C", 58, 9, 'C', "5809 C"},    {"23 10 C", 23, 10, 'C', "23 10 C"},
        {"99 99 D", 99, 99, 'D', "99 99 D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::shownForm(MeshCode{row.col, row.row, row.quarter}), row.shown);
    }
}

TEST(Mesh, TypedCodeToPosition) {
    struct Row {
        const char* name;
        std::string typed;
        double latGrads;
        double lonGrads;
        double latDeg;
        double lonDeg;
    };
    const Row rows[] = {
        // Quarters of mesh 20 31, in either case.
        {"2031B", "2031B", 50.95, -1.1, 45.855, 1.34722917},
        {"2031A", "2031A", 50.95, -1.3, 45.855, 1.16722917},
        {"2031C", "2031C", 50.85, -1.3, 45.765, 1.16722917},
        {"2031D", "2031D", 50.85, -1.1, 45.765, 1.34722917},
        {"2031b", "2031b", 50.95, -1.1, 45.855, 1.34722917},
        {"2031c", "2031c", 50.85, -1.3, 45.765, 1.16722917},
        {"2031Bxyz", "2031Bxyz", 50.95, -1.1, 45.855, 1.34722917},

        // No quarter letter: the centre of the mesh.
        {"2031", "2031", 50.9, -1.2, 45.81, 1.25722917},
        {"2031X", "2031X", 50.9, -1.2, 45.81, 1.25722917},
        {"2031E", "2031E", 50.9, -1.2, 45.81, 1.25722917},
        {"2031 B, blank fifth", "2031 B", 50.9, -1.2, 45.81, 1.25722917},
        {"2031\\0B, NUL fifth", std::string("2031\0B", 6), 50.9, -1.2, 45.81, 1.25722917},
        {"2031\\xc3\\xa9, non-ASCII fifth", "2031\xc3\xa9", 50.9, -1.2, 45.81, 1.25722917},

        // Blanks around the code are ignored.
        {"2031 ", "2031 ", 50.9, -1.2, 45.81, 1.25722917},
        {" 2031B", " 2031B", 50.95, -1.1, 45.855, 1.34722917},
        {"2031B ", "2031B ", 50.95, -1.1, 45.855, 1.34722917},
        {"\\t2031B\\t", "\t2031B\t", 50.95, -1.1, 45.855, 1.34722917},

        // Columns below 10 and the corners of the accepted range.
        {"0999", "0999", 37.3, -5.6, 33.57, -2.70277083},
        {"0931A", "0931A", 50.95, -5.7, 45.855, -2.79277083},
        {"0831B", "0831B", 50.95, -5.9, 45.855, -2.97277083},
        {"0000", "0000", 57.1, -9.2, 51.39, -5.94277083},
        {"0000A", "0000A", 57.15, -9.3, 51.435, -6.03277083},
        {"5800A", "5800A", 57.15, 13.9, 51.435, 14.84722917},
        {"5899D", "5899D", 37.25, 14.1, 33.525, 15.02722917},

        {"2031B then 1 MB of x", "2031B" + std::string(1 << 20, 'x'), 50.95, -1.1, 45.855,
         1.34722917},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const maillor::TypedMesh mesh = maillor::readTypedCode(row.typed);
        EXPECT_EQ(mesh.status, TypedMeshStatus::Ok);
        EXPECT_NEAR(mesh.latGrads, row.latGrads, kTolerance);
        EXPECT_NEAR(mesh.lonGrads, row.lonGrads, kTolerance);
        EXPECT_NEAR(mesh.latDeg, row.latDeg, kTolerance);
        EXPECT_NEAR(mesh.lonDeg, row.lonDeg, kTolerance);
    }
}

TEST(Mesh, TypedCodeRejected) {
    struct Row {
        const char* name;
        std::string typed;
    };
    const Row rows[] = {
        {"empty", ""},
        {"blanks only", " \t "},
        {"abcde", "abcde"},
        {"203", "203"},
        {"203B", "203B"},
        {"20a1B", "20a1B"},
        {"2 031B, blank inside", "2 031B"},
        {"-2031B", "-2031B"},
        {"+2031B", "+2031B"},
        {"\\0 2031B, leading NUL", std::string("\0"
                                               "2031B",
                                               6)},
        {"fullwidth digit 2", "\xef\xbc\x92"
                              "031B"},
        {"5900A", "5900A"},
        {"9999", "9999"},
        {"20311, fifth digit", "20311"},
        {"58999", "58999"},
        {"1 MB of 9", std::string(1 << 20, '9')},
        {"1 MB of blanks", std::string(1 << 20, ' ')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::readTypedCode(row.typed).status, TypedMeshStatus::Rejected);
    }
}

// A quarter read from its code, written to eight decimals as the window does
// and derived again, is the same quarter: no centre sits near an edge.
TEST(Mesh, EveryQuarterComesBack) {
    for (int col = 0; col <= 58; ++col) {
        for (int row = 0; row <= 99; ++row) {
            for (char quarter = 'A'; quarter <= 'D'; ++quarter) {
                char typed[32];
                std::snprintf(typed, sizeof typed, "%02d%02d%c", col, row, quarter);

                const maillor::TypedMesh mesh = maillor::readTypedCode(typed);
                ASSERT_EQ(mesh.status, TypedMeshStatus::Ok) << typed;
                const std::optional<MeshCode> code = maillor::meshFromGrads(
                    toEightDecimals(mesh.latGrads), toEightDecimals(mesh.lonGrads));
                ASSERT_TRUE(code.has_value()) << typed;
                ASSERT_TRUE(code->col == col && code->row == row && code->quarter == quarter)
                    << typed << " came back as " << maillor::shownForm(*code);
            }
        }
    }
}

// The centre of a mesh is the corner its four quarters share; the edges go
// east and south, so it falls in D.
TEST(Mesh, MeshCentreComesBackAsQuarterD) {
    struct Row {
        const char* name;
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {
        {"2031", "2031", "20 31 D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const maillor::TypedMesh mesh = maillor::readTypedCode(row.typed);
        EXPECT_EQ(mesh.status, TypedMeshStatus::Ok);
        const std::optional<MeshCode> code =
            maillor::meshFromGrads(toEightDecimals(mesh.latGrads), toEightDecimals(mesh.lonGrads));
        EXPECT_TRUE(code.has_value());
        if (!code) {
            continue;
        }
        EXPECT_EQ(maillor::shownForm(*code), row.shown);
    }
}

} // namespace
