// The coordinate cells: numbers of grads, and degrees in the forms people
// write them, each read to the window's value or refused with its reason.

#include "table/cells.h"

#include <gtest/gtest.h>
#include <string>

using namespace maillor;

namespace {

struct Good {
    std::string cell;
    double value;
    char mark;
};

struct Bad {
    std::string cell;
    std::string_view reason;
};

TEST(GradsCell, Read) {
    const Good cases[] = {
        {"50,95", 50.95, ','},
        {"50.95", 50.95, '.'},
        {" -1,1 ", -1.1, ','},
        {"\t+3\r\n", 3, 0},
        {"\xC2\xA0"
         "12,5\xE2\x80\xAF",
         12.5, ','}, // no-break spaces around
        {"\xEF\xBB\xBF"
         "7",
         7, 0}, // a byte-order mark left on the first cell
        {"5e1", 50, 0},
        {"1,5E2", 150, ','},
        {"2.5e-1", 0.25, '.'},
        {".5", 0.5, '.'},
        {"5.", 5, '.'},
        {"-0", -0.0, 0},
        {"1e-400", 0, 0}, // below the smallest double: 0, as the window reads it
        {"54,32 gr", 54.32, ','},
        {"54,32gr", 54.32, ','},
        {"54,32 gr.", 54.32, ','},
        {"54,32 grades", 54.32, ','},
        {"-1 grade", -1, 0},
        {"54.32 GR", 54.32, '.'},
        {"\xE2\x88\x92"
         "5,5",
         -5.5, ','}, // U+2212, as word processors write the minus
        {"\xA0"
         "8,25\xA0",
         8.25, ','},     // the no-break space of a Windows-1252 table
        {"150", 150, 0}, // a longitude may go round
    };
    for (const Good& c : cases) {
        const CellValue cell = readGradsCell(c.cell, Axis::Longitude);
        EXPECT_EQ(cell.error, "") << c.cell;
        EXPECT_EQ(cell.value, c.value) << c.cell;
        EXPECT_EQ(cell.mark, c.mark) << c.cell;
    }
}

// Short plain numbers, and the longer ones the full reading takes, to the
// last bit: the correctly rounded value of the text.
TEST(GradsCell, ToTheLastBit) {
    const Good cases[] = {
        {"45,84425434", 45.84425434, ','},
        {"-8.24793589", -8.24793589, '.'},
        {"+0,1", 0.1, ','},
        {"123456,789012345", 123456.789012345, ','},   // fifteen digits
        {"1234567,890123456", 1234567.890123456, ','}, // sixteen
        {"9007199254740993", 9007199254740992, 0},
        {"0,000000000000001", 1e-15, ','},
        {"00000000000000012,5", 12.5, ','},
        {"1,7976931348623157e308", 1.7976931348623157e308, ','},
    };
    for (const auto& c : cases) {
        const CellValue cell = readGradsCell(c.cell);
        EXPECT_EQ(cell.error, "") << c.cell;
        EXPECT_EQ(cell.value, c.value) << c.cell;
        EXPECT_EQ(cell.mark, c.mark) << c.cell;
    }
}

TEST(GradsCell, Refused) {
    const Bad cases[] = {
        {"", kEmptyCell},
        {"  \t", kEmptyCell},
        {"abc", kBadNumber},
        {"1 2", kBadNumber},   // the window would read 12
        {"12abc", kBadNumber}, // the window would read 12
        {"1,2,3", kBadNumber},
        {"1.234,5", kBadNumber}, // a thousands separator is not understood
        {"--5", kBadNumber},
        {"- 5", kBadNumber},
        {"e5", kBadNumber},
        {"1e", kBadNumber},
        {"1e+", kBadNumber},
        {"+", kBadNumber},
        {".", kBadNumber},
        {"gr", kBadNumber},
        {"54,32 g", kBadNumber},
        {"54,32 grr", kBadNumber},
        {"54,32 gr gr", kBadNumber},
        {"\xE2\x88\x92\xE2\x88\x92"
         "5",
         kBadNumber},
        {"1e400", kTooBig},
        {"-1e400", kTooBig},
        {std::string(400, '9'), kTooBig},
    };
    for (const Bad& c : cases) {
        EXPECT_EQ(readGradsCell(c.cell, Axis::Longitude).error, c.reason) << c.cell;
    }
}

TEST(GradsCell, LatitudeUpToThePole) {
    EXPECT_EQ(readGradsCell("100", Axis::Latitude).value, 100);
    EXPECT_EQ(readGradsCell("-100 gr", Axis::Latitude).value, -100);
    for (const std::string_view cell : {"100,01", "-100.5", "1e300"}) {
        EXPECT_EQ(readGradsCell(cell, Axis::Latitude).error, kBeyondPole) << cell;
    }
}

TEST(TrimCell, Blanks) {
    const struct {
        std::string cell;
        std::string trimmed;
    } cases[] = {
        {" \t12\r\n", "12"},
        {"\xC2\xA0"
         "12\xE2\x80\xAF",
         "12"},
        {"\xA0\xA0"
         "12\xA0",
         "12"},
        {"voil\xC3\xA0", "voil\xC3\xA0"}, // à in UTF-8 ends with 0xA0
        {"\xE2\x80\xA0", "\xE2\x80\xA0"}, // † too
        {"caf\xE9\xA0", "caf\xE9"},       // é then a no-break space, Windows-1252
        {"\xEF\xBB\xBF"
         "lat",
         "lat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimCell(c.cell), c.trimmed) << c.cell;
    }
}

TEST(DegreesCell, Read) {
    const struct {
        std::string cell;
        Axis axis;
        double value;
        char mark;
    } cases[] = {
        {"48.8567", Axis::Latitude, 48.8567, '.'},
        {"-1,5", Axis::Longitude, -1.5, ','},
        {"48,5°", Axis::Latitude, 48.5, ','},
        {"48°51'24,5\"N", Axis::Latitude, 48.85680555555556, ','},
        {"48° 51' 24,5\" N", Axis::Latitude, 48.85680555555556, ','},
        {"48 51 24.5", Axis::Latitude, 48.85680555555556, '.'},
        {"48 51", Axis::Latitude, 48.85, 0},
        {"48°30.5'", Axis::Latitude, 48.50833333333333, '.'},
        {"48°24\"", Axis::Latitude, 48.00666666666667, 0}, // no minutes
        {"30'", Axis::Latitude, 0.5, 0},
        {"-1°30'", Axis::Longitude, -1.5, 0}, // the sign is the whole angle's
        {"1°30'W", Axis::Longitude, -1.5, 0},
        {"1°30'O", Axis::Longitude, -1.5, 0},
        {"1°30'o", Axis::Longitude, -1.5, 0},
        {"1°30'E", Axis::Longitude, 1.5, 0},
        {"E 2,35", Axis::Longitude, 2.35, ','},
        {"+2,35E", Axis::Longitude, 2.35, ','},
        {"N48.5", Axis::Latitude, 48.5, '.'},
        {"48.5n", Axis::Latitude, 48.5, '.'},
        {"S 12°", Axis::Latitude, -12, 0},
        {"2E1", Axis::Longitude, 20, 0}, // an exponent, not East
        {"\xE2\x88\x92"
         "2.5",
         Axis::Longitude, -2.5, '.'}, // U+2212
        {"48\xC2\xBA"
         "51\xE2\x80\xB2"
         "24\xE2\x80\xB3",
         Axis::Latitude, 48.85666666666667, 0},
        {"48\xC2\xB0"
         "51\xE2\x80\x99"
         "24\xE2\x80\x9D",
         Axis::Latitude, 48.85666666666667, 0},
        {"48\xB0"
         "51\x92"
         "24\x94",
         Axis::Latitude, 48.85666666666667, 0}, // Windows-1252
        {"48\xB0"
         "51'24''",
         Axis::Latitude, 48.85666666666667, 0},
        {"48\xC2\xB0"
         "51\xE2\x80\x99"
         "24\xE2\x80\x99\xE2\x80\x99N",
         Axis::Latitude, 48.85666666666667, 0},
        {"48\xB0"
         "51\x92"
         "24\x92\x92",
         Axis::Latitude, 48.85666666666667, 0}, // Windows-1252
        {"48\xC2\xA0"
         "51\xC2\xA0"
         "24",
         Axis::Latitude, 48.85666666666667, 0},
        {"48:51:24", Axis::Latitude, 48.85666666666667, 0}, // a spreadsheet's time
        {"48:51", Axis::Latitude, 48.85, 0},
        {"-1:30", Axis::Longitude, -1.5, 0},
        {"48d51m24s", Axis::Latitude, 48.85666666666667, 0},
        {"48d51m24.5s", Axis::Latitude, 48.85680555555556, '.'},
        {"48D 51M 24S", Axis::Latitude, 48.85666666666667, 0},
        {"48d51m24sS", Axis::Latitude, -48.85666666666667, 0},
        {"2d20m59sE", Axis::Longitude, 2.349722222222222, 0},
        {"48d30m", Axis::Latitude, 48.5, 0},
        {"24s", Axis::Latitude, -24, 0}, // without d or m, s is the south
        {"48°51'24'' N", Axis::Latitude, 48.85666666666667, 0},
        {"48,5 Nord", Axis::Latitude, 48.5, ','},
        {"nord 48,5", Axis::Latitude, 48.5, ','},
        {"12° SUD", Axis::Latitude, -12, 0},
        {"2,35 Est", Axis::Longitude, 2.35, ','},
        {"1°30' ouest", Axis::Longitude, -1.5, 0},
        {"Ouest 1,5", Axis::Longitude, -1.5, ','},
        {"90", Axis::Latitude, 90, 0},
        {"-90°", Axis::Latitude, -90, 0},
        {"200", Axis::Longitude, 200, 0},
    };
    for (const auto& c : cases) {
        const CellValue cell = readDegreesCell(c.cell, c.axis);
        EXPECT_EQ(cell.error, "") << c.cell;
        EXPECT_DOUBLE_EQ(cell.value, c.value) << c.cell;
        EXPECT_EQ(cell.mark, c.mark) << c.cell;
    }
}

TEST(DegreesCell, SumsAsTheWindowDoes) {
    // (minutes / 60 + degrees) + seconds / 3600, to the last bit.
    EXPECT_EQ(readDegreesCell("45 51 18", Axis::Latitude).value, 45.855000000000004);
    EXPECT_EQ(readDegreesCell("1°20'50\"", Axis::Longitude).value, 1.347222222222222);
    EXPECT_EQ(readDegreesCell("45,855", Axis::Latitude).value, 45.855);
}

// The usual forms, and those just beside them, which the full reading takes:
// each to the last bit of the window's value, or to its reason.
TEST(DegreesCell, UsualFormsAndTheirNeighbours) {
    const struct {
        std::string cell;
        Axis axis;
        double value;
        char mark;
        std::string_view reason;
    } cases[] = {
        {"41°15'35,38\"N", Axis::Latitude, 41.25982777777778, ',', ""},
        {"2°05'09.29\"W", Axis::Longitude, -2.085913888888889, '.', ""},
        {"2°5'9,29\"o", Axis::Longitude, -2.085913888888889, ',', ""},
        {"48°51'24\"n", Axis::Latitude, 48.85666666666667, 0, ""},
        {"048°51'24\"N", Axis::Latitude, 48.85666666666667, 0, ""},
        {"1°07'03,1234567\"E", Axis::Longitude, 1.1175342935277779, ',', ""},
        {"48°59'59,99999999\"N", Axis::Latitude, 48.99999999999722, ',', ""},
        {"48°10'59,999999999\"N", Axis::Latitude, 48.18333333333305, ',', ""}, // nine decimals
        {"90°00'00\"S", Axis::Latitude, -90, 0, ""},
        {"1048°51'24\"E", Axis::Longitude, 1048.8566666666666, 0, ""},
        {"41°15'35,38\"S", Axis::Latitude, -41.25982777777778, ',', ""},
        {"41°15'35,38\"E", Axis::Latitude, 0, 0, kBadAngle},
        {"2°05'09,29\"N", Axis::Longitude, 0, 0, kBadAngle},
        {"2°05'09,29\"X", Axis::Longitude, 0, 0, kBadAngle},
        {"2°05'09,29\"EE", Axis::Longitude, 0, 0, kBadAngle},
        {"2°05'09,29\"", Axis::Longitude, 2.085913888888889, ',', ""},
        {"48°60'00\"N", Axis::Latitude, 0, 0, kBadMinutes},
        {"48°10'60\"N", Axis::Latitude, 0, 0, kBadMinutes},
        {"48°10'59,999999999999\"N", Axis::Latitude, 48.18333333333333, ',', ""},
        {"90°00'00,01\"N", Axis::Latitude, 0, 0, kBeyondPole},
        {"48°51'24,\"N", Axis::Latitude, 48.85666666666667, ',', ""},
        {"48°51',5\"N", Axis::Latitude, 48.85013888888889, ',', ""},
    };
    for (const auto& c : cases) {
        const CellValue cell = readDegreesCell(c.cell, c.axis);
        EXPECT_EQ(cell.error, c.reason) << c.cell;
        EXPECT_EQ(cell.value, c.value) << c.cell;
        EXPECT_EQ(cell.mark, c.mark) << c.cell;
    }
}

TEST(DegreesCell, Refused) {
    const struct {
        std::string cell;
        Axis axis;
        std::string_view reason;
    } cases[] = {
        {"", Axis::Latitude, kEmptyCell},
        {" ", Axis::Longitude, kEmptyCell},
        {"abc", Axis::Latitude, kBadAngle},
        {"N", Axis::Latitude, kBadAngle},
        {"-", Axis::Latitude, kBadAngle},
        {"48°51'N", Axis::Longitude, kBadAngle}, // a latitude letter in the longitude
        {"2°E", Axis::Latitude, kBadAngle},
        {"-48N", Axis::Latitude, kBadAngle}, // a sign and a letter
        {"-1°30'W", Axis::Longitude, kBadAngle},
        {"48.5°30'", Axis::Latitude, kBadAngle}, // decimals before the last number
        {"30'48°", Axis::Latitude, kBadAngle},   // out of order
        {"48°51°", Axis::Latitude, kBadAngle},
        {"48 51 24 10", Axis::Latitude, kBadAngle},
        {"48°°", Axis::Latitude, kBadAngle},
        {"48,5,5", Axis::Latitude, kBadAngle},
        {"48°51'x", Axis::Latitude, kBadAngle},
        {"48°75'", Axis::Latitude, kBadMinutes},
        {"48°10'60\"", Axis::Latitude, kBadMinutes},
        {"1e400", Axis::Latitude, kTooBig},
        {std::string(400, '9') + "°", Axis::Latitude, kTooBig},
        {"48:", Axis::Latitude, kBadAngle},
        {"48::51", Axis::Latitude, kBadAngle},
        {"48:51:24:10", Axis::Latitude, kBadAngle},
        {"48:75", Axis::Latitude, kBadMinutes},
        {"48d51m24sx", Axis::Latitude, kBadAngle},
        {"48m51d", Axis::Latitude, kBadAngle}, // out of order
        {"48,5 Nordd", Axis::Latitude, kBadAngle},
        {"Nord48,5x", Axis::Latitude, kBadAngle},
        {"2,35 Est", Axis::Latitude, kBadAngle},
        {"48 Nord", Axis::Longitude, kBadAngle},
        {"1°30' West", Axis::Longitude, kBadAngle},
        {"-2 Ouest", Axis::Longitude, kBadAngle},
        {"90,5", Axis::Latitude, kBeyondPole},
        {"91°N", Axis::Latitude, kBeyondPole},
        {"-95 30", Axis::Latitude, kBeyondPole},
        {"1e306", Axis::Latitude, kBeyondPole},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDegreesCell(c.cell, c.axis).error, c.reason) << c.cell;
    }
}

TEST(MeshCell, TypedAndShownForms) {
    const struct {
        std::string cell;
        std::string typed;
    } cases[] = {
        {"2031B", "2031B"},
        {"2031b", "2031B"},
        {" 2031B\t", "2031B"},
        {"20 31 B", "2031B"},
        {"2031 B", "2031B"},
        {"8 31 B", "0831B"},
        {"803 D", "0803D"},
        {"2403 A", "2403A"},
        {"0831b", "0831B"},
        {"2031", "2031"},
        {"20 31", "2031"},
        {"8 31", "0831"},
        {"5899D", "5899D"},
        {"20\xC2\xA0"
         "31 c",
         "2031C"},
    };
    for (const auto& c : cases) {
        const MeshCell mesh = readMeshCell(c.cell);
        EXPECT_EQ(mesh.error, "") << c.cell;
        EXPECT_EQ(mesh.typed, c.typed) << c.cell;
    }
}

TEST(MeshCell, Refused) {
    const struct {
        std::string cell;
        std::string_view reason;
    } cases[] = {
        {"", kEmptyCell},     {"  ", kEmptyCell},      {"2031X", kBadMesh},  {"2031-B", kBadMesh},
        {"2031BB", kBadMesh}, {"2031B lac", kBadMesh}, {"2031B.", kBadMesh}, {"203", kBadMesh},
        {"831 B", kBadMesh},  {"20315", kBadMesh},     {"20 3 B", kBadMesh}, {"203 1B", kBadMesh},
        {"2 0 31", kBadMesh}, {"B", kBadMesh},         {"abcde", kBadMesh},  {"20,31B", kBadMesh},
        {"2031E", kBadMesh},  {"803", kBadMesh},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readMeshCell(c.cell).error, c.reason) << c.cell;
    }
}

} // namespace
