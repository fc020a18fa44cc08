// The plotting program's settings and keyword records through their one
// description each.

#include "plotter/datafile/keyfile.h"
#include "plotter/datafile/logedsettings.h"
#include "tests/base/fieldfill.h"

#include <gtest/gtest.h>

namespace {

// Checks each record two ways: its round-trip line, prefixed with the record's name, against a
// golden text file, then a filled value through its encoder and decoder.
TEST(SettingsRecords, EveryRecordReadsBackWhatWasWritten)
{
    const QStringList lines = {
        QStringLiteral("TLogEdSettings") + fieldtest::roundTrip<plot::TLogEdSettings>(plot::LogEdSettingsSize),
        QStringLiteral("TKeyRec") + fieldtest::roundTrip<plot::TKeyRec>(plot::KeyRecSize),
    };
    fieldtest::expectGolden(lines, QStringLiteral(TEST_SOURCE_DIR "/golden/records_settings.txt"));

    const auto settings = fieldtest::filled<plot::TLogEdSettings>();
    EXPECT_EQ(plot::decodeLogEdSettings(plot::encodeLogEdSettings(settings)), settings);
    const auto key = fieldtest::filled<plot::TKeyRec>();
    const QByteArray bytes = plot::encodeKeyRec(key);
    // The key record is decoded from a reader over the encoded bytes, while the settings decoder
    // takes the bytes whole.
    base::ByteReader r(bytes);
    EXPECT_EQ(plot::decodeKeyRec(r), key);
}

}  // namespace
