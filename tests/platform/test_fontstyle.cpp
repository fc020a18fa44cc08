// The one-byte font style of the files against the canvas's font fields.

#include "platform/fonts.h"

#include <gtest/gtest.h>

TEST(FontStyle, EveryStyleByteRoundTripsThroughTheFont)
{
    for (int style = 0; style < 16; ++style) {
        platform::Font f;
        platform::applyFontStyle(f, style);
        EXPECT_EQ(f.weight, (style & 1) ? 700 : 400) << style;
        EXPECT_EQ(f.italic, (style & 2) != 0) << style;
        EXPECT_EQ(f.underline, (style & 4) != 0) << style;
        EXPECT_EQ(f.strikeOut, (style & 8) != 0) << style;
        EXPECT_EQ(platform::fontStyleBits(f), style);
    }
}
