// The format file's head and grid sub-records through their one description.

#include "designfile/designformat.h"
#include "tests/base/fieldfill.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignRecords, EveryRecordReadsBackWhatWasWritten)
{
    const QStringList lines = {
        QStringLiteral("TDesignHeader") + fieldtest::roundTrip<designfile::TDesignHeader>(designfile::DesignHeaderSize),
        QStringLiteral("TValueGrid") + fieldtest::roundTrip<designfile::TValueGrid>(designfile::ValueGridSize),
        QStringLiteral("TDepthGrid") + fieldtest::roundTrip<designfile::TDepthGrid>(designfile::DepthGridSize),
    };
    fieldtest::expectGolden(lines, QStringLiteral(TEST_SOURCE_DIR "/golden/records_design.txt"));
}

TEST(DesignRecords, GridsLieInPlaceInTheEntity)
{
    designfile::TDesignEntity e(designfile::ekCurve);
    const auto value = fieldtest::filled<designfile::TValueGrid>();
    const auto depth = fieldtest::filled<designfile::TDepthGrid>();
    e.set(designfile::layout::curve.valueGrid, value);
    e.set(designfile::layout::curve.depthGrid, depth);
    EXPECT_EQ(base::listFields(e.get(designfile::layout::curve.valueGrid)), base::listFields(value));
    EXPECT_EQ(base::listFields(e.get(designfile::layout::curve.depthGrid)), base::listFields(depth));
    // The value grid's first field, the minor divisions, is the i16 at its offset.
    EXPECT_EQ(e.i16(designfile::layout::curve.valueGrid.offset), value.minorDivisions);
    EXPECT_EQ(e.real6(designfile::layout::curve.depthGrid.offset + 6), depth.majorInterval);

    // A grid that would end outside the record changes nothing.
    const auto before = e.bytes();
    EXPECT_THROW(e.setDepthGrid(designfile::EntityRecordSize - 10, depth), base::FormatError);
    EXPECT_THROW(e.valueGrid(designfile::EntityRecordSize - 4), base::FormatError);
    EXPECT_EQ(e.bytes(), before);
}

}  // namespace
