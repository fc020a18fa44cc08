/*
 * Tests the fixed-size pattern and symbol records, and the libraries that read and write them by
 * index in a flat file of back-to-back records. Library files are built in memory and written with
 * writeFile, then used through Open, Get and Put. A ScriptedPrompter, installed by ScopedPrompter,
 * collects the messages that bad indices or missing files raise, so each test can count them. Get
 * and Put need an open file and throw base::IoError without one, except symbol indices outside
 * 0..325, which are refused before any file access.
 */
#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "base/error.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Replaces any earlier content of path; a failed open or a short write fails the test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file yields an empty array, so a later comparison fails instead of the test
    // stopping here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A library of `count` patterns whose pattern n has n + 1 strokes (capped at
// 50) and cell width n, so each record is recognisable.
QByteArray patternLibraryBytes(int count)
{
    QByteArray all;
    for (int n = 0; n < count; ++n) {
        gfx::TPatternRec rec;
        rec.cellWidth = std::uint16_t(n);
        rec.cellHeight = 14;
        // The loop stops at gfx::MaxLibraryStrokes, so records from 49 on all hold 50 strokes; -i
        // % 15 keeps the sign of -i, giving y values in -14..0.
        for (int i = 0; i <= n && i < gfx::MaxLibraryStrokes; ++i)
            rec.addStroke({std::int8_t(i % 15), std::int8_t(-i % 15), 14, -14});
        all.append(rec.toBytes());
    }
    return all;
}

TEST(LibraryRecords, ByteLayout)
{
    gfx::TPatternRec p;
    p.cellWidth = 0x0102;
    p.cellHeight = 0x0304;
    ASSERT_TRUE(p.addStroke({-1, 2, -3, 4}));
    const QByteArray pb = p.toBytes();
    // Layout traced from the bytes below: a little-endian stroke count, cellWidth, cellHeight,
    // then four signed bytes per stroke; 6 + 50 × 4 = 206, with unused slots zeroed.
    ASSERT_EQ(pb.size(), 206);
    EXPECT_EQ(pb.left(10), QByteArray("\x01\x00\x02\x01\x04\x03\xFF\x02\xFD\x04", 10));
    EXPECT_EQ(pb.mid(10), QByteArray(196, '\0'));
    EXPECT_EQ(gfx::TPatternRec::fromBytes(pb), p);

    gfx::TSymbolRec s;
    ASSERT_TRUE(s.addStroke({-10, 10, 10, -10}));
    ASSERT_TRUE(s.addStroke({0, 0, 5, 5}));
    const QByteArray sb = s.toBytes();
    // A symbol record has no cell size: 2 count bytes + 50 × 4 = 202, and the count 2 comes before
    // the strokes.
    ASSERT_EQ(sb.size(), 202);
    EXPECT_EQ(sb.left(10), QByteArray("\x02\x00\xF6\x0A\x0A\xF6\x00\x00\x05\x05", 10));
    EXPECT_EQ(gfx::TSymbolRec::fromBytes(sb), s);

    // Short input is a format error, not a read past the buffer.
    EXPECT_THROW(gfx::TSymbolRec::fromBytes(sb.left(201)), base::FormatError);
}

TEST(LibraryRecords, CountBeyondCapacityDrawsAtMostFiftyAndSurvivesRewrite)
{
    // A stored count of 0xFFFF exceeds the 50 slots; strokeCount clamps it, yet toBytes writes the
    // original count back, so the bytes survive a rewrite.
    QByteArray b(202, '\0');
    b[0] = char(0xFF);
    b[1] = char(0xFF);
    const gfx::TSymbolRec s = gfx::TSymbolRec::fromBytes(b);
    EXPECT_EQ(s.strokeCount(), 50);
    EXPECT_EQ(s.toBytes(), b);
    gfx::TSymbolRec full = s;
    EXPECT_FALSE(full.addStroke({1, 1, 1, 1}));
    EXPECT_EQ(gfx::TSymbolRec().strokeCount(), 0);  // an empty drawing
}

TEST(PatternLib, GetWithinAndBeyondTheLibrary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kelvane.Pat"));
    // 251 records make indices 0..250 valid; record 250 has cellWidth 250 and its stroke count
    // capped at 50.
    writeFile(path, patternLibraryBytes(251));
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);

    gfx::TPatternLib lib;
    ASSERT_TRUE(lib.Open(path));
    EXPECT_EQ(lib.count(), 251);
    ASSERT_TRUE(lib.Get(250));
    EXPECT_EQ(lib.rec().cellWidth, 250);
    EXPECT_EQ(lib.rec().strokeCount(), 50);
    EXPECT_TRUE(ui.messages().empty());

    ASSERT_TRUE(lib.Get(7));
    const gfx::TPatternRec seven = lib.rec();
    EXPECT_EQ(seven.strokeCount(), 8);
    // Each failed Get keeps the record loaded by Get(7) and raises exactly one message naming the
    // index, with digit grouping for 1234.
    for (int n : {251, -1, 1234}) {
        SCOPED_TRACE(n);
        ui.clear();
        EXPECT_FALSE(lib.Get(n));
        EXPECT_EQ(lib.rec(), seven);
        ASSERT_EQ(ui.messages().size(), 1u);
        const QString detail = n == 1234 ? QStringLiteral("Pattern = 1,234") : QStringLiteral("Pattern = %1").arg(n);
        EXPECT_TRUE(ui.messages()[0].text.contains(detail)) << ui.messages()[0].text.toStdString();
        EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("1037")) || ui.messages()[0].text.endsWith(detail));
    }
}

TEST(PatternLib, PutReplacesAppendsAndPads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pat"));
    writeFile(path, patternLibraryBytes(3));
    gfx::TPatternLib lib;
    ASSERT_TRUE(lib.Open(path));

    lib.rec().clear();
    lib.rec().cellWidth = 99;
    // Index 1 already exists, so it is overwritten in place and the count stays 3.
    lib.Put(1);
    EXPECT_EQ(lib.count(), 3);
    lib.Put(lib.count());  // appends
    EXPECT_EQ(lib.count(), 4);
    lib.Put(6);  // pads 4 and 5 with empty records
    EXPECT_EQ(lib.count(), 7);
    // Records 4 and 5 are zero-filled, giving seven 206-byte records.
    EXPECT_EQ(QFileInfo(path).size(), 7 * 206);

    const QByteArray bytes = readFile(path);
    // Record 0 was never written and still matches the first generated record.
    EXPECT_EQ(bytes.left(206), patternLibraryBytes(1));
    EXPECT_EQ(bytes.mid(4 * 206, 2 * 206), QByteArray(2 * 206, '\0'));
    ASSERT_TRUE(lib.Get(6));
    EXPECT_EQ(lib.rec().cellWidth, 99);
    ASSERT_TRUE(lib.Get(2));
    EXPECT_EQ(lib.rec().cellWidth, 2);
    // A negative index throws base::Error instead of being written.
    EXPECT_THROW(lib.Put(-1), base::Error);
}

TEST(PatternLib, MissingFileReportsAndLaterGetIsAnIoError)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    gfx::TPatternLib lib;
    const QString path = QStringLiteral("/nonexistent/KELVANE.PAT");
    EXPECT_FALSE(lib.Open(path));
    EXPECT_FALSE(lib.isOpen());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("File Name = /nonexistent/KELVANE.PAT")));
    // With no open file, Get and Put throw instead of prompting.
    EXPECT_THROW(lib.Get(0), base::IoError);
    EXPECT_THROW(lib.Put(0), base::IoError);
}

TEST(SymbolLib, GetRangeAndErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.sym"));
    QByteArray all;
    for (int n = 0; n < 100; ++n) {
        gfx::TSymbolRec rec;
        rec.addStroke({std::int8_t(n % 10), 0, 0, 0});
        all.append(rec.toBytes());
    }
    writeFile(path, all + QByteArray(50, '\x01'));  // a trailing partial record does not count
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);

    gfx::TSymbolLib lib;
    ASSERT_TRUE(lib.Open(path));
    // The 50 trailing bytes are less than one 202-byte record, so only 100 records count.
    EXPECT_EQ(lib.count(), 100);
    ASSERT_TRUE(lib.Get(99));
    EXPECT_EQ(lib.rec().strokes[0].x1, 9);
    const gfx::TSymbolRec before = lib.rec();

    for (int n : {326, -1, 40000}) {
        EXPECT_FALSE(lib.Get(n));  // outside 0..325: nothing at all
    }
    EXPECT_TRUE(ui.messages().empty());

    // Index 100 lies inside 0..325 but past the last record, so it prompts once and leaves the
    // record from Get(99) unchanged.
    EXPECT_FALSE(lib.Get(100));
    EXPECT_EQ(lib.rec(), before);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Symbol = 100")));

    lib.rec().clear();
    lib.Put(100);  // the partial tail gives way to the appended record
    // Record 100 starts at byte 20200 and covers the 50 tail bytes, so the file ends at 101 × 202
    // = 20402.
    EXPECT_EQ(QFileInfo(path).size(), 101 * 202);
    EXPECT_TRUE(lib.Get(100));
    EXPECT_EQ(lib.rec().strokeCount(), 0);
}

TEST(SymbolLib, MissingFileShowsItsOwnNumber)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    gfx::TSymbolLib lib;
    EXPECT_FALSE(lib.Open(QStringLiteral("/nonexistent/KELVANE.SYM")));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("File Name = /nonexistent/KELVANE.SYM")));
    EXPECT_FALSE(lib.Get(326));  // out of range needs no file
    EXPECT_THROW(lib.Get(3), base::IoError);
}

TEST(SymbolLib, ReadOnlyLibraryReadsButRefusesPut)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ro.sym"));
    writeFile(path, QByteArray(202 * 2, '\0'));
    // Owner read only: Open and Get still succeed, while Put must fail without changing a byte.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    gfx::TSymbolLib lib;
    ASSERT_TRUE(lib.Open(path));
    EXPECT_TRUE(lib.Get(1));
    EXPECT_THROW(lib.Put(0), base::IoError);
    EXPECT_EQ(readFile(path), QByteArray(202 * 2, '\0'));
}

}  // namespace
