#include "webmap/links.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using OptDouble = std::optional<double>;

TEST(Links, CoordinateText) {
    struct Row {
        const char* name;
        double value;
        const char* separator;
        const char* expected;
    };
    const Row rows[] = {
        {"48.85 dot", 48.85, ".", "48.85"},
        {"48.85 comma", 48.85, ",", "48.85"},
        {"-1.1 comma", -1.1, ",", "-1.1"},
        {"0.5 comma", 0.5, ",", "0.5"},
        {"45 whole", 45.0, ",", "45"},
        {"45.123456789012345 to 15 digits", 45.123456789012345, ",", "45.1234567890123"},
        {"0.30000000000000004 to 15 digits", 0.30000000000000004, ".", "0.3"},
        // Any other mark of a locale leaves as a dot too: a map reads no other.
        {"48.85 mark '", 48.85, "'", "48.85"},
        {"-1.1 mark ٫", -1.1, "٫", "-1.1"},
        {"1.5e-05 mark ٫", 1.5e-05, "٫", "0.000015"},
        // Metres from the Greenwich meridian: spelled out, never "1.17E-06".
        {"1.17e-06 comma", 1.17e-06, ",", "0.00000117"},
        {"-9.87654321e-05 dot", -9.87654321e-05, ".", "-0.0000987654321"},
        {"1e-05 whole mantissa", 1e-05, ",", "0.00001"},
        {"0.0001 already plain", 0.0001, ",", "0.0001"},
        {"-2.5e-12 comma", -2.5e-12, ",", "-0.0000000000025"},
        {"-1.23456789012345e-20 longest spelled", -1.23456789012345e-20, ",",
         "-0.0000000000000000000123456789012345"},
        {"5.53e-82 below 1e-20 kept", 5.53e-82, ",", "5.53E-82"},
        {"1e+20 large kept", 1e+20, ",", "1E+20"},
        {"45 whole, mark ٫", 45.0, "٫", "45"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::coordinateText(row.value, row.separator), row.expected);
    }
}

TEST(Links, GeoportailLink) {
    struct Row {
        const char* name;
        OptDouble lon;
        double lat;
        const char* separator;
        const char* expected;
    };
    const Row rows[] = {
        {"2.35 48.85 dot", 2.35, 48.85, ".",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=2.35,48.85"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes"},
        {"2.35 48.85 comma", 2.35, 48.85, ",",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=2.35,48.85"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes"},
        {"-1.1 48.85 comma", -1.1, 48.85, ",",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=-1.1,48.85"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes"},
        {"no longitude 48.85", std::nullopt, 48.85, ",",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=,48.85"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes"},
        {"1.275315 45.83753 comma", 1.275315, 45.83753, ",",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=1.275315,45.83753"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes"},
        {"-1.1 48.85 mark ٫", -1.1, 48.85, "٫",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=-1.1,48.85"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes"},
        {"-0.5 -45.5 dot", -0.5, -45.5, ".",
         "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=-0.5,-45.5"
         "&z=0.00000735680779678839"
         "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
         "&permalink=yes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::geoportailLink(row.lon, row.lat, row.separator), row.expected);
    }
}

TEST(Links, GoogleMapLink) {
    struct Row {
        const char* name;
        OptDouble lat;
        OptDouble lon;
        const char* separator;
        const char* expected;
    };
    const Row rows[] = {
        {"48.85 2.35 dot", 48.85, 2.35, ".", "https://www.google.com/maps?q=48.85%2C2.35"},
        {"48.85 2.35 comma", 48.85, 2.35, ",", "https://www.google.com/maps?q=48.85%2C2.35"},
        {"48.85 -1.1 comma", 48.85, -1.1, ",", "https://www.google.com/maps?q=48.85%2C-1.1"},
        {"-33.8688 151.2093 dot", -33.8688, 151.2093, ".",
         "https://www.google.com/maps?q=-33.8688%2C151.2093"},
        {"48.85 no longitude", 48.85, std::nullopt, ",", "https://www.google.com/maps?q=48.85%2C"},
        {"no latitude 2.35", std::nullopt, 2.35, ",", "https://www.google.com/maps?q= "},
        {"no latitude no longitude", std::nullopt, std::nullopt, ".",
         "https://www.google.com/maps?q= "},
        {"0 0 comma", 0.0, 0.0, ",", "https://www.google.com/maps?q=0%2C0"},
        {"48.85 -1.1 mark ٫", 48.85, -1.1, "٫", "https://www.google.com/maps?q=48.85%2C-1.1"},
        {"49.3 -2e-05 comma", 49.3, -2e-05, ",", "https://www.google.com/maps?q=49.3%2C-0.00002"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::googleMapLink(row.lat, row.lon, row.separator), row.expected);
    }
}

} // namespace
