// Twips to pixels and back, rounded half away from zero as MulDiv rounds.

#include "window/twips.h"

#include <gtest/gtest.h>

using namespace maillor;

// The expected values rest on 1440 twips to the inch: 6210 * 96 / 1440 = 414.
TEST(Twips, ToPixelsAndBack) {
    struct Row {
        const char* name;
        int twips;
        int dpi;
        int pixels;
    };
    const Row rows[] = {
        {"6210 at 96 dpi, the client width", 6210, 96, 414},
        {"3800 at 96 dpi, a third down", 3800, 96, 253},
        {"-200 at 96 dpi, the notice left of the window", -200, 96, -13},
        {"1695 at 144 dpi, 169.5: half up", 1695, 144, 170},
        {"-1695 at 144 dpi, -169.5: half away from zero", -1695, 144, -170},
        {"375 at 120 dpi, 31.25", 375, 120, 31},
    };
    for (const Row& row : rows) {
        // EXPECT_EQ carries on after a mismatch, so the trace is what tells which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(twipsToPixels(row.twips, row.dpi), row.pixels);
    }
    EXPECT_EQ(pixelsToTwips(430, 96), 6450);
    EXPECT_EQ(pixelsToTwips(645, 144), 6450);
    // The way back is not exact: -200 twips gave -13 pixels above, but a pixel at 96 dpi spans 15
    // twips, so -13 returns -195.
    EXPECT_EQ(pixelsToTwips(-13, 96), -195);
    EXPECT_EQ(pixelsToTwips(3, 100), 43);  // 43.2
    EXPECT_EQ(pixelsToTwips(1, 192), 8);   // 7.5
    EXPECT_EQ(pixelsToTwips(-1, 192), -8); // -7.5
}
