#include "base/fields.h"

#include <gtest/gtest.h>

namespace {

struct Sample {
    double x = 0;
    std::uint8_t layout = 0;
    std::int16_t count = 0;
    std::uint32_t colour = 0;
    QByteArray name;
    bool on = false;
};

template <class V>
void fields(V& v, Sample& r)
{
    v.real6("x", r.x);
    v.pad(2);
    v.u8("layout", r.layout);
    v.i16("count", r.count);
    v.color("colour", r.colour);
    v.shortString("name", r.name, 5);
    v.boolean("on", r.on);
}

TEST(Fields, OneDescriptionReadsWhatItWrote)
{
    const Sample in{-12.5, 7, -300, 0x00ff8000, "ab\"c", true};
    base::ByteWriter w;
    base::writeFields(w, in);
    ASSERT_EQ(w.size(), 6 + 2 + 1 + 2 + 4 + 6 + 1);
    base::ByteReader r(w.data());
    const Sample out = base::readFields<Sample>(r);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(base::listFields(out), base::listFields(in));
    EXPECT_EQ(base::listFields(out), QStringLiteral(" x=-12.5 layout=7 count=-300 colour=0x00ff8000 name=\"ab\\\"c\" on=1"));
}

TEST(Fields, ShortStringsAreCheckedAndCut)
{
    // A length byte beyond the field's capacity is a damaged record, not a read past it.
    QByteArray bad(6 + 2 + 1 + 2 + 4 + 6 + 1, '\0');
    bad[15] = char(9);
    base::ByteReader r(bad);
    EXPECT_THROW(base::readFields<Sample>(r), base::FormatError);

    Sample longName;
    longName.name = "abcdefgh";
    base::ByteWriter w;
    base::writeFields(w, longName);
    base::ByteReader back(w.data());
    EXPECT_EQ(base::readFields<Sample>(back).name, QByteArray("abcde"));
}

}  // namespace

namespace {

struct Paths {
    QByteArray first;
    QByteArray second;
};

template <class V>
void fields(V& v, Paths& r)
{
    v.zeroText("first", r.first, 6);
    v.zeroText("second", r.second, 4);
}

TEST(Fields, ZeroTerminatedTextsEndAtTheirZeroAndAlwaysKeepOne)
{
    // A text that fills its field would lose its terminator: it is cut one short.
    const Paths in{"abcdefgh", "xy"};
    base::ByteWriter w;
    base::writeFields(w, in);
    EXPECT_EQ(w.data(), QByteArray("abcde\0xy\0\0", 10));

    // Bytes after the zero are not part of the text; a field without a zero is whole.
    QByteArray raw("ab\0zzzwxyz", 10);
    base::ByteReader r(raw);
    const Paths out = base::readFields<Paths>(r);
    EXPECT_EQ(out.first, QByteArray("ab"));
    EXPECT_EQ(out.second, QByteArray("wxyz"));
    EXPECT_EQ(base::listFields(out), QStringLiteral(" first=\"ab\" second=\"wxyz\""));
}

}  // namespace
