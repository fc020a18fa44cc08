// Appending one drawing to another: the header covers both and every record
// of both is there, bitmaps whole; a source without a drawing widens
// nothing; a cancelled append leaves the target as it was.

#include "independenttsy.h"
#include "viewerfixture.h"

#include "viewer/convert/graphicoperations.h"

#include "kit/status.h"

namespace {

using viewertest::IndependentTsy;
using viewertest::readRecords;

// A status window whose user presses Cancel once the copy is under way.
class CancellingStatus : public kit::StatusSink {
public:
    bool isLarge() const override { return false; }
    void showWindow() override {}
    void hideWindow() override {}
    void clearLines() override {}
    void appendLine(const QString&) override {}
    void setCaption(const QString&) override {}
    void setGauge(int) override {}
    // Pressing Cancel here means the cancel is pending the first time the copy lets events run.
    void processEvents() override { kit::CancelButtonClick(); }
};

class AppendTest : public viewertest::ProgramFolderTest {
protected:
    // This saves the test's own bytes under name in the test folder, and the test fails if writing
    // fails.
    QString save(const IndependentTsy& t, const QString& name)
    {
        const QString p = path(name);
        EXPECT_TRUE(t.save(p));
        return p;
    }
    // The result is empty when the file cannot be opened.
    static QByteArray bytesOf(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// a spans 0..10 by 0..5 and b spans -4..3 by 2..20, so the copy's header must read -4, 10, 0, 20.
TEST_F(AppendTest, TheHeaderCoversBothAndEveryRecordOfBothIsThere)
{
    IndependentTsy a(0, 10, 0, 5);
    a.line3d(0, 0, 0, 10, 5, 0);
    a.circle(5, 2, 1);
    IndependentTsy b(-4, 3, 2, 20);
    b.polyline({{-4, 2}, {3, 20}});
    b.bitmap(0, 0, 1, 1, QByteArray("BM-the-image"));
    const QString target = save(a, QStringLiteral("a.tsy"));
    const QString source = save(b, QStringLiteral("b.tsy"));
    const QString copy = path(QStringLiteral("apnd1.tmp"));
    // AppendToCopy writes its result to copy, which lets the test compare target with its original
    // bytes.
    const viewer::AppendOutcome o = viewer::AppendToCopy(target, source, copy);
    ASSERT_EQ(o.copyError, 0);
    ASSERT_EQ(o.result, viewer::AppendResult::Appended);
    EXPECT_EQ(bytesOf(target), a.bytes());  // the current file is untouched
    const auto recs = readRecords(copy);
    const auto ra = readRecords(target), rb = readRecords(source);
    // b's header is dropped, so the copy holds all of a's records and then b's records from its
    // second on. Because readRecords joins the bitmap's image to its body, the bitmap is compared
    // whole.
    ASSERT_EQ(recs.size(), ra.size() + rb.size() - 1);
    for (std::size_t i = 1; i < rb.size(); ++i) {
        EXPECT_EQ(recs[ra.size() + i - 1].code, rb[i].code);
        EXPECT_EQ(recs[ra.size() + i - 1].body, rb[i].body);
    }
    const auto h = recs[0].reals(4);
    EXPECT_EQ(h, (std::vector<double>{-4, 10, 0, 20}));
}

TEST_F(AppendTest, ASourceWithoutADrawingWidensNothing)
{
    IndependentTsy a(0, 10, 0, 5);
    a.line3d(0, 0, 0, 10, 5, 0);
    // With minima above maxima, this header has no extent to add.
    IndependentTsy empty(1e27, -1e27, 1e27, -1e27);
    const QString target = save(a, QStringLiteral("a.tsy"));
    // AppendGraphicFile works on the target in place, yet the bytes stay the same because nothing
    // widens the header and no record is added.
    ASSERT_EQ(viewer::AppendGraphicFile(target, save(empty, QStringLiteral("e.tsy"))), viewer::AppendResult::Appended);
    EXPECT_EQ(bytesOf(target), a.bytes());
}

TEST_F(AppendTest, ACancelledAppendLeavesTheTargetAsItWas)
{
    IndependentTsy a(0, 10, 0, 5);
    a.line3d(0, 0, 0, 10, 5, 0);
    IndependentTsy big(0, 100, 0, 100);
    for (int i = 0; i < 200; ++i)
        big.line3d(i, 0, 0, i, 100, 0);
    const QString target = save(a, QStringLiteral("a.tsy"));
    const QString source = save(big, QStringLiteral("big.tsy"));
    CancellingStatus status;
    kit::SetStatusSink(&status);
    // One Yes is queued for the question the append asks, and allAnswersUsed later checks that the
    // question came.
    ui.queueAnswer(platform::Answer::Yes);
    const viewer::AppendResult r = viewer::AppendGraphicFile(target, source);
    // The sink is reset before the checks because status lives in this stack frame.
    kit::SetStatusSink(nullptr);
    EXPECT_EQ(r, viewer::AppendResult::Cancelled);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(bytesOf(target), a.bytes());

    // A source that is no drawing: said once, nothing appended, no copy left.
    QFile notes(path(QStringLiteral("notes.tsy")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no drawing");
    notes.close();
    ui.clear();
    const viewer::AppendOutcome o = viewer::AppendToCopy(target, notes.fileName(), path(QStringLiteral("apnd2.tmp")));
    EXPECT_EQ(o.result, viewer::AppendResult::NotGraphicsFile);
    EXPECT_EQ(errorsShown().size(), 1);
    // The failed append removes its copy.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("apnd2.tmp"))));
}

}  // namespace
