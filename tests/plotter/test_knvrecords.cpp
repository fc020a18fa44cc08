// Every compiled-log body through its one description: written with a value
// of its own in each field, read back, and listed as the golden file shows.

#include "plotter/compiledlog/knvcodes.h"
#include "tests/base/fieldfill.h"

#include <gtest/gtest.h>

namespace {

TEST(KnvRecords, EveryBodyReadsBackWhatWasWritten)
{
    QStringList lines;
    for (std::uint16_t code = 0; code < 300; ++code) {
        plot::knv::withKnvBody(code, [&](auto body) {
            using Body = decltype(body);
            SCOPED_TRACE(plot::knvName(code));
            EXPECT_EQ(Body::code, code);
            EXPECT_EQ(plot::knvBodySize(code), Body::size);
            lines << QString::fromLatin1(plot::knvName(code)) + fieldtest::roundTrip<Body>(Body::size);
        });
    }
    EXPECT_EQ(lines.size(), 33);
    fieldtest::expectGolden(lines, QStringLiteral(TEST_SOURCE_DIR "/golden/records_knv.txt"));
}

TEST(KnvRecords, ATextLongerThanItsFieldIsRefused)
{
    base::ByteWriter w;
    base::writeFields(w, plot::knv::PlainText{1, 2, "plain"});
    QByteArray bytes = w.data();
    bytes[12] = char(plot::knv::PlainText::textCapacity + 1);
    base::ByteReader r(bytes);
    EXPECT_THROW(base::readFields<plot::knv::PlainText>(r), base::FormatError);
}

}  // namespace
