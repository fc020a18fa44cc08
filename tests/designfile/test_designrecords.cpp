// The format file's head and grid sub-records through their one description.

#include "designfile/designformat.h"
#include "tests/base/fieldfill.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignRecords, EveryRecordReadsBackWhatWasWritten)
{
    const QStringList lines = {
        QStringLiteral("TDesignHeader") + fieldtest::roundTrip<design::TDesignHeader>(design::DesignHeaderSize),
        QStringLiteral("TValueGrid") + fieldtest::roundTrip<design::TValueGrid>(design::ValueGridSize),
        QStringLiteral("TDepthGrid") + fieldtest::roundTrip<design::TDepthGrid>(design::DepthGridSize),
    };
    fieldtest::expectGolden(lines, QStringLiteral(TEST_SOURCE_DIR "/golden/records_design.txt"));
}

TEST(DesignRecords, GridsLieInPlaceInTheEntity)
{
    design::TDesignEntity e(design::ekCurve);
    const auto value = fieldtest::filled<design::TValueGrid>();
    const auto depth = fieldtest::filled<design::TDepthGrid>();
    e.setValueGrid(design::off::curve::ValueGrid, value);
    e.setDepthGrid(design::off::curve::DepthGrid, depth);
    EXPECT_EQ(base::listFields(e.valueGrid(design::off::curve::ValueGrid)), base::listFields(value));
    EXPECT_EQ(base::listFields(e.depthGrid(design::off::curve::DepthGrid)), base::listFields(depth));
    // The value grid's first field, the minor divisions, is the i16 at its offset.
    EXPECT_EQ(e.i16(design::off::curve::ValueGrid), value.minorDivisions);
    EXPECT_EQ(e.real6(design::off::curve::DepthGrid + 6), depth.majorInterval);

    // A grid that would end outside the record changes nothing.
    const auto before = e.bytes();
    EXPECT_THROW(e.setDepthGrid(design::EntityRecordSize - 10, depth), base::FormatError);
    EXPECT_THROW(e.valueGrid(design::EntityRecordSize - 4), base::FormatError);
    EXPECT_EQ(e.bytes(), before);
}

}  // namespace
