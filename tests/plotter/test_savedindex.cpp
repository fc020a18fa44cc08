// The index kept beside a long log once it has been read for it: taken
// whole the next time, pages drawn with it the same, and anything that does
// not fit the log (stale, damaged, forged) read as no index at all.
#include "compilefixture.h"
#include "pageimage.h"
#include "userlog.h"

#include "fixtures/whatisat.h"

#include "base/byteio.h"
#include "base/fields.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiledlog/logbitmaps.h"
#include "plotter/compiledlog/savedindex.h"
#include "plotter/render/compilelogfile.h"
#include "platform/fileidentity.h"
#include "platform/scriptedprompter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace testfix;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// What an index of the log must hold for: the log's identity and header.
plot::LogStamp stampOf(const QString& knv)
{
    const std::optional<platform::FileIdentity> id = platform::fileIdentity(knv);
    EXPECT_TRUE(id.has_value());
    return {id.value_or(platform::FileIdentity{}), readAll(knv).left(4 + plot::knv::Header::size)};
}

// The log's extents, from its header.
plot::knv::Header extentsOf(const QString& knv)
{
    const QByteArray head = readAll(knv).mid(4, plot::knv::Header::size);
    base::ByteReader r(head);
    return base::readFields<plot::knv::Header>(r);
}

// The index kept beside knv, restored, as an open takes it; nothing when
// there is none for it.
std::optional<plot::RecordIndex> savedIndex(const QString& knv)
{
    plot::SavedIndexReader saved(knv, stampOf(knv));
    if (!saved.found())
        return std::nullopt;
    plot::RecordIndex index;
    const qint64 size = QFileInfo(knv).size();
    const plot::knv::Header e = extentsOf(knv);
    if (!index.restore([&saved](char* to, qint64 n) { return saved.read(to, n); }, saved.size(), knv, size, 0)
        || !saved.whole() || !index.fitsDepths(e.Ymin, e.Ymax))
        return std::nullopt;
    return index;
}

// The saved index with every depth its runs and groups reach put at depth.
QByteArray withDepths(const plot::RecordIndex& index, double depth)
{
    // Depths are kept as whole doubles, and no record copied into the index
    // holds one (their reals are six bytes): each run's bytes are found as
    // they stand.
    QByteArray bytes = index.saved();
    auto asBytes = [](double v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    const QByteArray to = asBytes(depth);
    for (const auto* list : {&index.runs(), &index.groups()})
        for (const plot::RecordRun& r : *list)
            for (double v : {r.yMin, r.yMax})
                if (std::isfinite(v))
                    bytes.replace(asBytes(v), to);
    return bytes;
}

class SavedIndex : public ::testing::Test {
protected:
    // A log like a user's, long enough to keep an index.
    QString compileUserLog(int intervals = 2000)
    {
        useUserLogFormat(fx);
        fx.settings.topDepth = 0;
        fx.settings.bottomDepth = float(-intervals / 10);
        const QString knv = fx.dir.filePath(QStringLiteral("log.knv"));
        plot::CompileResult result;
        plot::CompileLogFile(fx.settings, fx.writeData(userLogData(intervals, intervals / 10)), knv,
                             PageImages::Ppi, result);
        EXPECT_TRUE(result.ok()) << result.text().toStdString();
        EXPECT_GE(QFileInfo(knv).size(), plot::SavedIndexLeast);
        return knv;
    }

    platform::ScriptedPrompter prompter{false};
    platform::ScopedPrompter scoped{prompter};
    CompileFixture fx;
};

}  // namespace

TEST_F(SavedIndex, TheIndexKeptIsTheIndexTheLogWasReadFor)
{
    // Kept when the log is first opened, taken whole the next time; gone
    // when the log is compiled anew. A short log keeps none.
    const QString knv = compileUserLog();
    const QString idx = plot::SavedIndexFile(knv);
    EXPECT_FALSE(QFile::exists(idx));
    QByteArray made;
    {
        PageImages pages(knv, 5);
        ASSERT_GT(pages.pageCount(), 2);
        made = pages.log().recordIndex().saved();
    }
    ASSERT_TRUE(QFile::exists(idx));
    const std::optional<plot::RecordIndex> kept = savedIndex(knv);
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(kept->runs().empty());
    EXPECT_FALSE(kept->groups().empty());
    EXPECT_EQ(kept->saved(), made);
    {
        PageImages again(knv, 2);
        EXPECT_EQ(again.log().recordIndex().saved(), made);
    }

    compileUserLog(1900);
    EXPECT_FALSE(QFile::exists(idx));
    const QString small = [&] {
        compileUserLog(2000);
        const QString name = fx.dir.filePath(QStringLiteral("short.knv"));
        plot::CompileResult result;
        fx.settings.bottomDepth = -20;
        plot::CompileLogFile(fx.settings, fx.writeData(userLogData(200, 20)), name, PageImages::Ppi, result);
        EXPECT_TRUE(result.ok());
        return name;
    }();
    PageImages pages(small, 2);
    EXPECT_GT(pages.pageCount(), 0);
    EXPECT_FALSE(QFile::exists(plot::SavedIndexFile(small)));
}

TEST_F(SavedIndex, PagesDrawnWithItAreThePagesOfAReplay)
{
    const QString knv = compileUserLog();
    constexpr double Scale = 2;
    { PageImages keeps(knv, Scale); }
    ASSERT_TRUE(savedIndex(knv).has_value());
    std::vector<QImage> withIndex;
    {
        PageImages pages(knv, Scale);
        ASSERT_GT(pages.pageCount(), 3);
        for (int i = 0; i < pages.pageCount(); ++i)
            withIndex.push_back(pages.page(i));
    }
    // Replayed without it: drawn first after opening, as a program started
    // for that page does, and turned to.
    ASSERT_TRUE(QFile::remove(plot::SavedIndexFile(knv)));
    PageImages replayed(knv, Scale);
    ASSERT_TRUE(QFile::remove(plot::SavedIndexFile(knv)));
    for (int i : {replayed.pageCount() - 1, 0, replayed.pageCount() / 2, 1}) {
        SCOPED_TRACE(i);
        const QImage page = replayed.page(i);
        EXPECT_TRUE(withIndex[std::size_t(i)] == page);
        PageImages opened(knv, Scale);  // with the index kept anew
        EXPECT_TRUE(opened.page(i) == page);
    }
}

TEST_F(SavedIndex, AnIndexThatDoesNotFitTheLogIsNotUsed)
{
    const QString knv = compileUserLog();
    const QString idx = plot::SavedIndexFile(knv);
    constexpr double Scale = 2;
    const QImage page = [&] {
        PageImages pages(knv, Scale);
        return pages.page(pages.pageCount() / 2);
    }();
    const std::optional<plot::RecordIndex> kept = savedIndex(knv);
    ASSERT_TRUE(kept.has_value());
    const QByteArray body = kept->saved();
    // Another log's index, beside that log.
    const QString otherKnv = fx.dir.filePath(QStringLiteral("other.knv"));
    {
        plot::CompileResult result;
        plot::CompileLogFile(fx.settings, fx.writeData(userLogData(1900, 190)), otherKnv, PageImages::Ppi, result);
        ASSERT_TRUE(result.ok());
        PageImages keeps(otherKnv, Scale);
    }
    const QByteArray other = readAll(plot::SavedIndexFile(otherKnv));
    ASSERT_FALSE(other.isEmpty());

    struct Case {
        const char* name;
        std::function<void(const QByteArray& good)> spoil;
    };
    // Each is replaced by the index of the log once the log has been read,
    // but for those that do not begin as an index does: not the program's
    // file, they stay as they are.
    const Case cases[] = {
        {"cut short", [&](const QByteArray& good) { writeAll(idx, good.left(good.size() - 100)); }},
        {"a byte changed",
         [&](const QByteArray& good) {
             QByteArray b = good;
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20);
             writeAll(idx, b);
         }},
        {"a byte added", [&](const QByteArray& good) { writeAll(idx, good + 'x'); }},
        {"empty", [&](const QByteArray&) { writeAll(idx, {}); }},
        {"another log's", [&](const QByteArray&) { writeAll(idx, other); }},
        {"larger than any index of the log",
         [&](const QByteArray&) {
             // Well formed: nothing copied, then text blocks kept at the
             // log's first byte, more of them than any log of its size has.
             const qint64 most = 4 * QFileInfo(knv).size() + (1 << 20);
             QByteArray forged;
             auto count = [&](quint64 v) {
                 for (; v >= 0x80; v >>= 7)
                     forged += char(0x80 | (v & 0x7F));
                 forged += char(v);
             };
             const qint64 kept = most / 3 + 1;
             count(0);
             count(quint64(kept));
             for (qint64 k = 0; k < kept; ++k)
                 forged.append("\x00\x01\x80", 3);  // no step, 1 byte, a text block
             count(0);
             count(0);
             ASSERT_TRUE(plot::WriteSavedIndex(knv, stampOf(knv), {}, forged));
         }},
        // Sealed again as the program seals it: its depths are none of the
        // log's, and a page drawn with it would pass over what it shows.
        {"sealed again with depths below the log's",
         [&](const QByteArray&) {
             const std::optional<plot::RecordIndex> good = savedIndex(knv);
             ASSERT_TRUE(good.has_value());
             ASSERT_TRUE(plot::WriteSavedIndex(knv, stampOf(knv), {}, withDepths(*good, 1e9)));
         }},
        {"sealed again with depths above the log's",
         [&](const QByteArray&) {
             const std::optional<plot::RecordIndex> good = savedIndex(knv);
             ASSERT_TRUE(good.has_value());
             ASSERT_TRUE(plot::WriteSavedIndex(knv, stampOf(knv), {}, withDepths(*good, -1e9)));
         }},
        {"the log changed since",
         [&](const QByteArray&) {
             QFile f(knv);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(
                 f.setFileTime(QDateTime::currentDateTime().addSecs(90), QFileDevice::FileModificationTime));
         }},
        {"a folder",
         [&](const QByteArray&) {
             QFile::remove(idx);
             ASSERT_TRUE(QDir().mkdir(idx));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An index that fits the log as it is now, then spoilt.
        ASSERT_TRUE(plot::WriteSavedIndex(knv, stampOf(knv), {}, body));
        ASSERT_TRUE(savedIndex(knv).has_value());
        c.spoil(readAll(idx));
        EXPECT_FALSE(savedIndex(knv).has_value());
        // Read for its index, drawn the same, and kept anew where it may be.
        const std::string spoilt = testfix::whatIsAt(idx);
        const bool ours = readAll(idx).startsWith("KNVINDEX");
        PageImages pages(knv, Scale);
        EXPECT_TRUE(pages.page(pages.pageCount() / 2) == page);
        EXPECT_FALSE(pages.log().recordRuns().empty());
        EXPECT_EQ(savedIndex(knv).has_value(), ours);
        if (!ours) {
            EXPECT_EQ(testfix::whatIsAt(idx), spoilt);
        }
        QFile::remove(idx);
        QDir().rmdir(idx);
    }
}

TEST_F(SavedIndex, OnlyAnIndexTheProgramMadeIsKeptOrRemoved)
{
    // The log's folder may be shared: what someone else put at the index's
    // name stays as it is, with whatever it leads to, when the log is
    // opened and when it is compiled anew; the pages are drawn by reading
    // the log.
    const QString knv = compileUserLog();
    const QString idx = plot::SavedIndexFile(knv);
    const QString notes = fx.dir.filePath(QStringLiteral("notes.txt"));
    const QString gone = fx.dir.filePath(QStringLiteral("gone.txt"));
    writeAll(notes, "the user's own notes\n");
    constexpr double Scale = 2;
    QImage page;
    {
        PageImages pages(knv, Scale);
        page = pages.page(pages.pageCount() / 2);
    }
    ASSERT_TRUE(QFile::remove(idx));
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a user's notes", [&] { writeAll(idx, "notes on the well, saved under the index's name\n"); }},
        {"a link to another file", [&] { ASSERT_TRUE(QFile::link(notes, idx)); }},
        {"a link to the log", [&] { ASSERT_TRUE(QFile::link(knv, idx)); }},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(gone, idx)); }},
        {"a folder",
         [&] {
             ASSERT_TRUE(QDir().mkdir(idx));
             writeAll(idx + QStringLiteral("/inside"), "kept");
         }},
        {"a second name of another file",
         [&] { ASSERT_EQ(::link(QFile::encodeName(notes).constData(), QFile::encodeName(idx).constData()), 0); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(idx).constData(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const std::string thing = testfix::whatIsAt(idx), noted = testfix::whatIsAt(notes);
        const QByteArray log = readAll(knv);
        ASSERT_EQ(log.size(), QFileInfo(knv).size());
        for (int open = 0; open < 2; ++open) {
            PageImages pages(knv, Scale);
            EXPECT_TRUE(pages.page(pages.pageCount() / 2) == page);
            EXPECT_FALSE(pages.log().recordRuns().empty());
        }
        EXPECT_EQ(testfix::whatIsAt(idx), thing);
        EXPECT_EQ(testfix::whatIsAt(notes), noted);
        EXPECT_FALSE(QFileInfo::exists(gone));
        EXPECT_TRUE(readAll(knv) == log) << "the log was changed";
        EXPECT_FALSE(savedIndex(knv).has_value());
        // A new compile of the log takes away an index of its own only.
        compileUserLog();
        EXPECT_EQ(testfix::whatIsAt(idx), thing);
        EXPECT_EQ(testfix::whatIsAt(notes), noted);
        if (!QFile::remove(idx)) {
            ASSERT_TRUE(QDir(idx).removeRecursively());
        }
    }
}

TEST_F(SavedIndex, ForgedNumbersAreRefusedWhereverTheyStand)
{
    // An index whose sum fits but whose numbers were changed: every change
    // either is refused or leaves an index whose every position lies within
    // the log and every range within the index. Drawn, it fails no worse
    // than a damaged log does.
    const QString knv = compileUserLog();
    { PageImages keeps(knv, 2); }
    const std::optional<plot::RecordIndex> kept = savedIndex(knv);
    ASSERT_TRUE(kept.has_value());
    const QByteArray good = kept->saved();
    const qint64 size = QFileInfo(knv).size();
    int refused = 0, taken = 0;
    auto check = [&](const QByteArray& bytes) {
        qint64 at = 0;
        plot::RecordIndex index;
        const bool ok = index.restore(
            [&](char* to, qint64 n) {
                const qint64 take = std::min<qint64>(n, bytes.size() - at);
                std::memcpy(to, bytes.constData() + at, std::size_t(take));
                at += take;
                return take;
            },
            bytes.size(), knv, size, 0);
        if (!ok) {
            ++refused;
            EXPECT_TRUE(index.runs().empty());
            return;
        }
        ++taken;
        for (const auto* list : {&index.runs(), &index.groups()})
            for (const plot::RecordRun& r : *list) {
                ASSERT_TRUE(r.start >= 0 && r.start <= r.end && r.end <= size);
                for (plot::RunPass pass : {plot::RunPass::PassOver, plot::RunPass::PassOverQuietly}) {
                    const auto [b, e] = index.keptRange(r, pass);
                    ASSERT_LE(b, e);
                    for (std::uint32_t k = b; k < e; ++k)
                        ASSERT_TRUE(index.keptAt(k) >= 0 && index.keptEnd(k) <= size);
                }
            }
    };
    for (qsizetype cut = 0; cut < good.size(); cut += 1 + cut / 3)
        check(good.left(cut));
    for (qsizetype at = 0; at < good.size(); at += 1 + at / 5)
        for (char flip : {char(0x01), char(0x80), char(0x7f)}) {
            QByteArray b = good;
            b[at] = char(b[at] ^ flip);
            check(b);
        }
    EXPECT_GT(refused, 0);
    EXPECT_GT(taken, 0);

    // Drawn with such an index: the page is drawn or the failure reported.
    QByteArray forged = good;
    forged[forged.size() / 3] = char(forged[forged.size() / 3] ^ 0x04);
    ASSERT_TRUE(plot::WriteSavedIndex(knv, stampOf(knv), {}, forged));
    PageImages pages(knv, 2);
    pages.page(pages.pageCount() / 2);
}

TEST_F(SavedIndex, TheLogsBitmapNamesAreKeptWithItAndTakenWithoutReadingTheLog)
{
    const QString knv = compileUserLog();
    {
        // Bitmap records after the log's own, one named twice.
        QFile f(knv);
        ASSERT_TRUE(f.open(QIODevice::Append));
        for (const char* name : {"tile.bmp", "core 1.bmp", "tile.bmp"}) {
            plot::knv::BitmapBox b;
            b.path = name;
            base::ByteWriter w;
            w.u16(plot::KnvBitmapBox);
            w.u16(std::uint16_t(plot::knv::BitmapBox::size));
            base::writeFields(w, b);
            ASSERT_EQ(f.write(w.data()), w.data().size());
        }
    }
    const QStringList names = {QStringLiteral("tile.bmp"), QStringLiteral("core 1.bmp")};
    EXPECT_EQ(plot::BitmapNamesOfLog(readAll(knv)), names);
    { PageImages keeps(knv, 2); }
    plot::SavedIndexReader saved(knv, stampOf(knv));
    ASSERT_TRUE(saved.found());
    EXPECT_EQ(plot::BitmapNames(saved.bitmaps()), names);
    auto inputs = [&] {
        QStringList paths;
        for (const kit::NamedFile& f : plot::LogBitmapInputs(knv, fx.dir.path(), QStringLiteral("a bitmap")))
            paths << f.path;
        return paths;
    };
    EXPECT_EQ(inputs(), (QStringList{fx.dir.filePath(names[0]), fx.dir.filePath(names[1])}));
    // The names come from the index alone while it holds for the log.
    const std::optional<plot::RecordIndex> kept = savedIndex(knv);
    ASSERT_TRUE(kept.has_value());
    ASSERT_TRUE(plot::WriteSavedIndex(knv, stampOf(knv), {"kept.bmp"}, kept->saved()));
    EXPECT_EQ(inputs(), QStringList{fx.dir.filePath(QStringLiteral("kept.bmp"))});
    ASSERT_TRUE(QFile::remove(plot::SavedIndexFile(knv)));
    EXPECT_EQ(inputs(), (QStringList{fx.dir.filePath(names[0]), fx.dir.filePath(names[1])}));
}
