// The views of fields that several kinds share find them from the kind byte;
// where they lie is typed in from the format file's tables.

#include "designfile/entityviews.h"
#include "base/error.h"

#include <gtest/gtest.h>

namespace {

using namespace designfile;

// One EntityFontEdit serves five kinds; it must pick the name, size and style offsets from the
// kind byte, which puts the font at 38, 25 or 74.
TEST(EntityViews, TheFontIsFoundFromTheKind)
{
    struct Case {
        TEntityKind kind;
        int name, size, style;  // where the kind keeps its font
    } cases[] = {
        {ekStaticText, 38, 71, 75},
        {ekEditText, 38, 71, 75},
        {ekDescription, 25, 58, 60},
        {ekScaleBar, 74, 107, 109},
        {ekTextColumn, 25, 58, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TDesignEntity e(c.kind);
        EntityFontEdit font(e);
        font.setName(QStringLiteral("Courier New"));
        font.setSize(11);
        font.setStyle(3);
        // The font field is 33 bytes wide; it is read back here with at most 32 characters.
        EXPECT_EQ(e.shortString(c.name, 32), QStringLiteral("Courier New"));
        EXPECT_EQ(e.i16(c.size), 11);
        EXPECT_EQ(e.u8(c.style), 3);
        // nameBytes gives back the stored name with nothing after it, not the whole field.
        EXPECT_EQ(font.nameBytes(), QByteArray("Courier New"));
    }
}

// The same setters write a range and two grids into a curve and a histogram, and the raw bytes are
// then checked at each kind's own offsets.
TEST(EntityViews, ARangeAndGridsAreFoundFromTheKind)
{
    TValueGrid value;
    value.majorDivisions = 4;
    value.linear = 0;
    TDepthGrid depth;
    depth.majorInterval = 25;

    TDesignEntity curve(ekCurve), histogram(ekHistogram);
    for (TDesignEntity* e : {&curve, &histogram}) {
        ScaledColumnEdit column(*e);
        column.setMinimum(0.5);
        column.setMaximum(500);
        column.setLinear(false);
        column.setValueGrid(value);
        column.setDepthGrid(depth);
        EXPECT_EQ(column.linearByte(), 0);
    }
    const CurveView c(curve);
    const HistogramView h(histogram);
    EXPECT_EQ(c.minimum(), 0.5);
    EXPECT_EQ(h.minimum(), 0.5);
    EXPECT_EQ(c.maximum(), 500);
    EXPECT_EQ(h.maximum(), 500);
    EXPECT_FALSE(c.linear());
    EXPECT_FALSE(h.linear());
    EXPECT_EQ(c.valueGrid().majorDivisions, 4);
    EXPECT_EQ(h.valueGrid().majorDivisions, 4);
    EXPECT_EQ(c.depthGrid().majorInterval, 25);
    EXPECT_EQ(h.depthGrid().majorInterval, 25);
    // Only the offsets that differ are listed; both kinds keep the minimum at 25.
    struct At {
        const TDesignEntity& e;
        int maximum, linear, valueGrid, depthGrid;
    } where[] = {{curve, 31, 37, 46, 62}, {histogram, 31, 37, 43, 59}};
    for (const At& at : where) {
        EXPECT_EQ(at.e.real6(25), 0.5);
        EXPECT_EQ(at.e.real6(at.maximum), 500);
        EXPECT_EQ(at.e.u8(at.linear), 0);
        // The major divisions sit two bytes into the value grid, after the i16 minor divisions;
        // the depth grid's major interval is the real6 six bytes in.
        EXPECT_EQ(at.e.i16(at.valueGrid + 2), 4);
        EXPECT_EQ(at.e.real6(at.depthGrid + 6), 25);
    }
}

// A body line has neither a font nor a scaled range, so reading and writing views all throw, and
// the setters must throw before writing any byte.
TEST(EntityViews, AKindWithoutTheFieldsIsRefusedAndKeepsItsBytes)
{
    TDesignEntity line(ekBodyLine);
    const auto before = line.bytes();
    EXPECT_THROW(EntityFontView(line).size(), base::FormatError);
    EXPECT_THROW(EntityFontEdit(line).setName(QStringLiteral("Arial")), base::FormatError);
    EXPECT_THROW(ScaledColumnView(line).minimum(), base::FormatError);
    EXPECT_THROW(ScaledColumnEdit(line).setDepthGrid(TDepthGrid{}), base::FormatError);
    EXPECT_EQ(line.bytes(), before);
}

}  // namespace
