// The pattern and symbol records through their one description.

#include "graphics/libraryrecords.h"
#include "tests/base/fieldfill.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryRecords, EveryRecordReadsBackWhatWasWritten)
{
    // Each line is the type name followed by what fieldtest::roundTrip reports for a record of
    // that type's byte size.
    const QStringList lines = {
        QStringLiteral("TPatternRec") + fieldtest::roundTrip<gfx::TPatternRec>(gfx::TPatternRec::Size),
        QStringLiteral("TSymbolRec") + fieldtest::roundTrip<gfx::TSymbolRec>(gfx::TSymbolRec::Size),
    };
    // The golden file fixes the expected text of both lines; TEST_SOURCE_DIR joins the path by
    // string-literal concatenation.
    fieldtest::expectGolden(lines, QStringLiteral(TEST_SOURCE_DIR "/golden/records_library.txt"));

    // toBytes/fromBytes are the same description.
    const auto pattern = fieldtest::filled<gfx::TPatternRec>();
    // A record with every field filled must compare equal after a byte round trip.
    EXPECT_EQ(gfx::TPatternRec::fromBytes(pattern.toBytes()), pattern);
    const auto symbol = fieldtest::filled<gfx::TSymbolRec>();
    EXPECT_EQ(gfx::TSymbolRec::fromBytes(symbol.toBytes()), symbol);
}

}  // namespace
