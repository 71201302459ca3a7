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
    };
    for (const Good& c : cases) {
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
        {"50,95 gr", kBadNumber},
        {"\xE2\x88\x92"
         "5",
         kBadNumber}, // U+2212: the window reads it as 0
        {"1e400", kTooBig},
        {"-1e400", kTooBig},
        {std::string(400, '9'), kTooBig},
    };
    for (const Bad& c : cases) {
        EXPECT_EQ(readGradsCell(c.cell).error, c.reason) << c.cell;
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
        {"48\xC2\xA0"
         "51\xC2\xA0"
         "24",
         Axis::Latitude, 48.85666666666667, 0},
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDegreesCell(c.cell, c.axis).error, c.reason) << c.cell;
    }
}

} // namespace
