#include "platform/codecs/wmfplayer.h"

#include "base/error.h"
#include "platform/codecs/wmfrecords.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"
#include "platform/recordingcanvas.h"

#include "libwmffonts.h"
#include "../platform/unknownfaces.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

void drawSampleScene(Canvas& c);  // in test_wmfwriter.cpp

namespace {

QByteArray sampleMetafile(bool placeable)
{
    MetafileCanvas c(Size{2000, 1400}, 960);
    drawSampleScene(c);
    return c.metafile(placeable);
}

// Metafiles written by other programs (tests/fixtures/outside/README.md).
QByteArray readFixture(const QString& name)
{
    QFile f(QStringLiteral(TEST_SOURCE_DIR "/fixtures/outside/wmf/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int inkPixels(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// Appends one record (size in words, function, parameters) to a metafile body.
void addRecord(QByteArray& body, std::uint16_t function, std::initializer_list<int> words, const QByteArray& extra = {})
{
    QByteArray params;
    for (int w : words) {
        params.append(char(w & 0xFF));
        params.append(char((w >> 8) & 0xFF));
    }
    params.append(extra);
    if (params.size() % 2)
        params.append('\0');
    const std::uint32_t size = std::uint32_t(3 + params.size() / 2);
    for (int i = 0; i < 4; ++i)
        body.append(char(size >> (8 * i)));
    body.append(char(function & 0xFF));
    body.append(char(function >> 8));
    body.append(params);
}

// A metafile header (objects as given) in front of the records.
QByteArray withHeader(const QByteArray& body, int objects)
{
    QByteArray h;
    auto u16 = [&](int v) { h.append(char(v & 0xFF)); h.append(char((v >> 8) & 0xFF)); };
    u16(1);
    u16(9);
    u16(0x300);
    const std::uint32_t words = std::uint32_t(9 + body.size() / 2);
    u16(int(words & 0xFFFF));
    u16(int(words >> 16));
    u16(objects);
    u16(100);
    u16(0);
    u16(0);
    return h + body;
}

}  // namespace

TEST(WmfPlayer, ReplaysTheWriterRecordsScaledIntoTheDestination)
{
    const QByteArray mf = sampleMetafile(true);
    RecordingCanvas same(Rect{0, 0, 2000, 1400});
    const PlayResult r = playMetafile(mf, same, Rect{0, 0, 2000, 1400});
    EXPECT_TRUE(r.complete);
    const QStringList expected = {
        "lineTo 900 50",
        "polyline 3 50 100 300 200 500 100",
        "rectangle 50 250 400 500",
        "ellipse 450 250 800 500",
        "polygon 3 900 250 1200 500 900 500",
        "arc 50 550 350 850 350 700 200 550",
        "setPixel 1500 100 0xff0000",
        "textOut 100 1100 \"Depth\"",
        "stretchDraw 1200 550 1600 850 4 3",
    };
    for (const QString& line : expected)
        EXPECT_TRUE(same.lines().contains(line)) << line.toStdString() << "\n" << same.text().toStdString();
    // The rotated font, bold Times, keeps its escapement.
    EXPECT_TRUE(same.lines().contains("setFont \"Times New Roman\" -120 0 900 0 700 0 0 0 0 0"));
    EXPECT_EQ(same.saveDepth(), 0);

    // Half size at an offset: coordinates, pen widths and font heights scale.
    RecordingCanvas half;
    playMetafile(mf, half, Rect{100, 10, 1100, 710});
    EXPECT_TRUE(half.lines().contains("lineTo 550 35"));
    EXPECT_TRUE(half.lines().contains("setPen 0 5 0x0000c8"));
    EXPECT_TRUE(half.lines().contains("setFont \"Times New Roman\" -60 0 900 0 700 0 0 0 0 0"));
    EXPECT_TRUE(half.lines().contains("rectangle 125 135 300 260"));
}

TEST(WmfPlayer, FrameOfFilesWithoutPlaceableHeader)
{
    // The window extent sets the frame; a negative extent turns y upwards.
    QByteArray body;
    addRecord(body, wmf::SetWindowOrg, {0, 0});
    addRecord(body, wmf::SetWindowExt, {-100, 200});  // height -100, width 200
    addRecord(body, wmf::MoveTo, {0, 0});
    addRecord(body, wmf::LineTo, {-100, 200});
    addRecord(body, wmf::Eof, {});
    const QByteArray mf = withHeader(body, 0);
    const MetafileInfo info = readMetafileInfo(mf);
    EXPECT_FALSE(info.placeable);
    EXPECT_EQ(info.bounds, (Rect{0, 0, 200, -100}));
    RecordingCanvas c;
    playMetafile(mf, c, Rect{0, 0, 400, 200});
    EXPECT_EQ(c.linesOf("moveTo"), QStringList{"moveTo 0 0"});
    EXPECT_EQ(c.linesOf("lineTo"), QStringList{"lineTo 400 200"});

    // No window at all: the bounds of the drawing.
    QByteArray bare;
    addRecord(bare, wmf::Rectangle, {80, 60, 20, 10});
    addRecord(bare, wmf::Eof, {});
    EXPECT_EQ(readMetafileInfo(withHeader(bare, 0)).bounds, (Rect{10, 20, 60, 80}));
}

TEST(WmfPlayer, ObjectTableAndSaveLevels)
{
    QByteArray body;
    addRecord(body, wmf::CreatePenIndirect, {0, 3, 0}, QByteArray("\x00\x00\xff\x00", 4));  // slot 0, blue
    addRecord(body, wmf::CreateBrushIndirect, {2}, QByteArray("\x00\xff\x00\x00\x03\x00", 6));  // slot 1
    addRecord(body, wmf::SelectObject, {0});
    addRecord(body, wmf::SelectObject, {1});
    addRecord(body, wmf::DeleteObject, {0});
    addRecord(body, wmf::CreatePenIndirect, {2, 1, 0}, QByteArray("\xff\x00\x00\x00", 4));  // reuses slot 0
    addRecord(body, wmf::SelectObject, {0});
    addRecord(body, wmf::SelectObject, {7});  // outside the table: ignored
    addRecord(body, wmf::SaveDc, {});
    addRecord(body, wmf::SaveDc, {});
    addRecord(body, wmf::RestoreDc, {-5});  // more than were saved
    addRecord(body, wmf::RestoreDc, {-1});  // nothing left to restore
    addRecord(body, wmf::Rectangle, {10, 10, 0, 0});
    addRecord(body, wmf::Eof, {});
    RecordingCanvas c;
    const PlayResult r = playMetafile(withHeader(body, 2), c, Rect{0, 0, 10, 10});
    EXPECT_TRUE(r.complete);
    const QStringList pens = c.linesOf("setPen");
    ASSERT_GE(pens.size(), 3);
    EXPECT_EQ(pens[pens.size() - 2], "setPen 0 3 0xff0000");
    EXPECT_EQ(pens.last(), "setPen 2 1 0x0000ff");
    EXPECT_TRUE(c.lines().contains("setBrush 2 0x00ff00 3"));
    EXPECT_EQ(c.saveDepth(), 0);
}

TEST(WmfPlayer, HostileFilesDrawWhatTheyCanAndStop)
{
    struct Case {
        const char* name;
        QByteArray body;
    };
    std::vector<Case> cases;
    {
        QByteArray b;
        addRecord(b, wmf::LineTo, {5, 5});
        b += QByteArray("\xff\xff\xff\x7f\x13\x02", 6);  // size far past the end
        cases.push_back({"record past the end", b});
    }
    {
        QByteArray b;
        addRecord(b, wmf::Polygon, {32767, 1, 1});  // count far beyond the record
        addRecord(b, wmf::PolyPolygon, {2, 30000, 30000});
        addRecord(b, wmf::LineTo, {5, 5});
        cases.push_back({"huge counts", b});
    }
    {
        QByteArray b;
        addRecord(b, wmf::SelectObject, {65535});
        addRecord(b, wmf::DeleteObject, {40000});
        addRecord(b, wmf::SelectPalette, {9});
        addRecord(b, wmf::SelectClipRegion, {3});
        addRecord(b, wmf::LineTo, {5, 5});
        cases.push_back({"object indexes out of range", b});
    }
    {
        // A DIB that claims 60000 x 60000 pixels in a few bytes.
        QByteArray dib;
        auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) dib.append(char(v >> (8 * i))); };
        u32(40); u32(60000); u32(60000); u32(0x00180001); u32(0); u32(0); u32(0); u32(0); u32(0); u32(0);
        QByteArray b;
        addRecord(b, wmf::StretchDib, {0x20, 0xCC, 0, 10, 10, 0, 0, 10, 10, 0, 0}, dib);
        addRecord(b, wmf::DibCreatePatternBrush, {5, 0}, dib);
        addRecord(b, wmf::LineTo, {5, 5});
        cases.push_back({"huge bitmap", b});
    }
    {
        QByteArray b;
        addRecord(b, wmf::TextOut, {30000}, QByteArray("abc"));
        addRecord(b, wmf::ExtTextOut, {0, 0, 500, 6, 1, 2, 3, 4});
        addRecord(b, wmf::CreateFontIndirect, {-12});
        addRecord(b, wmf::CreatePalette, {0x300, 65535});
        addRecord(b, wmf::LineTo, {5, 5});
        cases.push_back({"short texts and objects", b});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingCanvas c;
        const PlayResult r = playMetafile(withHeader(k.body, 4), c, Rect{0, 0, 100, 100});
        EXPECT_EQ(c.linesOf("lineTo").size(), 1);  // what came before or after the damage
        EXPECT_EQ(c.saveDepth(), 0);
        (void)r;
    }
    EXPECT_THROW(readMetafileInfo(QByteArray("not a metafile at all")), base::FormatError);
    EXPECT_THROW(readMetafileInfo(QByteArray()), base::FormatError);
}

TEST(WmfPlayer, FuzzedAndTruncatedMetafilesNeverCrash)
{
    std::vector<QByteArray> inputs = {sampleMetafile(true), sampleMetafile(false)};
    for (const char* name : {"fulltest.wmf", "ant.wmf", "p0000001.wmf"}) {
        const QByteArray f = readFixture(QString::fromLatin1(name));
        ASSERT_FALSE(f.isEmpty()) << name;
        inputs.push_back(f);
    }
    QRandomGenerator rng(20261214);
    QImage img(120, 90, QImage::Format_RGB32);
    int played = 0;
    for (const QByteArray& base : inputs) {
        // Truncated at many lengths.
        for (qsizetype len = 0; len < base.size(); len += std::max<qsizetype>(1, base.size() / 97)) {
            RecordingCanvas c;
            try {
                playMetafile(base.left(len), c, Rect{0, 0, 120, 90});
                ++played;
            } catch (const base::FormatError&) {
            }
            EXPECT_EQ(c.saveDepth(), 0);
        }
        // Random bytes changed, some in the headers, most anywhere.
        for (int round = 0; round < 150; ++round) {
            QByteArray data = base;
            const int flips = 1 + int(rng.bounded(12));
            for (int i = 0; i < flips; ++i) {
                const qsizetype at = (i == 0 && round % 3 == 0) ? qsizetype(rng.bounded(std::min<qsizetype>(48, data.size())))
                                                               : qsizetype(rng.bounded(int(data.size())));
                data[at] = char(rng.bounded(256));
            }
            img.fill(Qt::white);
            try {
                PainterCanvas c(&img);
                playMetafile(data, c, Rect{0, 0, 120, 90});
                EXPECT_EQ(c.saveDepth(), 0);
                ++played;
            } catch (const base::FormatError&) {
            }
        }
    }
    EXPECT_GT(played, 250);
}

TEST(WmfPlayer, DrawsMetafilesOfOtherPrograms)
{
    struct Case {
        const char* file;
        int minInk;  // non-white pixels at 400 pixels wide
    };
    const Case cases[] = {
        {"ant.wmf", 2000}, {"arrow01.wmf", 2000}, {"cell.wmf", 500},   {"formula1.wmf", 300},
        {"fulltest.wmf", 5000}, {"p0000001.wmf", 2000}, {"sample2.wmf", 2000}, {"text.wmf", 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        const QByteArray data = readFixture(QString::fromLatin1(k.file));
        ASSERT_FALSE(data.isEmpty()) << "fixture missing";
        const MetafileInfo info = readMetafileInfo(data);
        const int w = 400;
        const int h = std::max(1, int(std::lround(400.0 * std::abs(info.bounds.height()) / std::max(1, std::abs(info.bounds.width())))));
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        PlayResult r;
        {
            PainterCanvas c(&img);
            r = playMetafile(data, c, Rect{0, 0, w, h});
        }
        EXPECT_TRUE(r.complete);
        EXPECT_GT(r.records, 3);
        EXPECT_GE(inkPixels(img, img.rect()), k.minInk);
        if (QByteArray(k.file) == "fulltest.wmf") {
            // The colour swatches of the test chart, checked once against
            // libwmf's wmf2gd drawing of the same file.
            EXPECT_EQ(img.pixel(228, 97), qRgb(0, 0, 0));
            EXPECT_EQ(img.pixel(293, 97), qRgb(255, 0, 0));
            EXPECT_EQ(img.pixel(318, 97), qRgb(0, 128, 0));
            EXPECT_EQ(img.pixel(340, 97), qRgb(0, 0, 255));
            EXPECT_EQ(img.pixel(362, 97), qRgb(255, 255, 0));
        }
    }
}

namespace {

struct PlacedText {
    double x, y;
    QString text;
};

// Least squares of v = a u + b over the pairs; the largest residual.
double worstFit(const std::vector<std::pair<double, double>>& uv)
{
    double su = 0, sv = 0, suu = 0, suv = 0;
    const double n = double(uv.size());
    for (const auto& [u, v] : uv) {
        su += u;
        sv += v;
        suu += u * u;
        suv += u * v;
    }
    const double d = n * suu - su * su;
    const double a = d != 0 ? (n * suv - su * sv) / d : 0.0;
    const double b = (sv - a * su) / n;
    double worst = 0;
    for (const auto& [u, v] : uv)
        worst = std::max(worst, std::abs(a * u + b - v));
    return worst;
}

}  // namespace

// Two sample files of libwmf's own examples, judged by libwmf's wmf2svg:
// cell.wmf sets its window extent, saves, changes it for the plot and
// restores it for the axis labels; p0000001.wmf places the characters of
// its formulas by ExtTextOut's spacing array. Every character is drawn where
// libwmf draws it, up to one mapping from its picture to ours (the two
// programs frame the picture differently).
TEST(WmfPlayer, RestoredWindowsAndSpacedCharactersAgreeWithLibwmf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg not installed";
    if (!QFile::exists(testfix::liberationSansPath()))
        GTEST_SKIP() << "Liberation fonts for libwmf not installed";
    QTemporaryDir dir;
    const QString fonts = testfix::makeLibwmfFontDir(dir);
    for (const char* name : {"cell.wmf", "p0000001.wmf"}) {
        SCOPED_TRACE(name);
        const QByteArray data = readFixture(QString::fromLatin1(name));
        ASSERT_FALSE(data.isEmpty()) << "fixture missing";
        const QString in = dir.filePath(QString::fromLatin1(name)), out = in + QStringLiteral(".svg");
        {
            QFile f(in);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(data);
        }
        QProcess p;
        p.start(tool, {QStringLiteral("--wmf-fontdir=") + fonts, QStringLiteral("-o"), out, in});
        ASSERT_TRUE(p.waitForFinished(30000));
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        std::vector<PlacedText> theirs;
        static const QRegularExpression textRe(QStringLiteral(
            R"re(<text[^>]*transform="matrix\([-\d.]+ [-\d.]+ [-\d.]+ [-\d.]+ ([-\d.]+) ([-\d.]+)\)"\s*>([^<]*)</text>)re"));
        for (auto it = textRe.globalMatch(svg); it.hasNext();) {
            const auto m = it.next();
            theirs.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
        ASSERT_GT(theirs.size(), 20u);

        const MetafileInfo info = readMetafileInfo(data);
        RecordingCanvas ours;
        playMetafile(data, ours, Rect{0, 0, std::abs(info.bounds.width()), std::abs(info.bounds.height())});
        std::vector<PlacedText> mine;
        static const QRegularExpression outRe(QStringLiteral(R"re(^textOut (-?\d+) (-?\d+) "(.*)"$)re"));
        for (const QString& line : ours.linesOf(QStringLiteral("textOut"))) {
            const auto m = outRe.match(line);
            ASSERT_TRUE(m.hasMatch()) << line.toStdString();
            mine.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
        // libwmf writes a character beyond ASCII (here of the Symbol font)
        // as U+FFFD: compare such characters by their place only.
        auto shown = [](const std::vector<PlacedText>& texts) {
            QStringList out;
            for (const PlacedText& t : texts) {
                QString s = t.text;
                for (QChar& c : s)
                    if (c.unicode() > 0x7E)
                        c = QLatin1Char('?');
                out << s;
            }
            return out.join(QLatin1Char('|')).toStdString();
        };
        ASSERT_EQ(shown(mine), shown(theirs));

        // Where the characters go across and down, one mapping for all of
        // them; a label drawn at the wrong scale or a character at the
        // font's own spacing stands out of it by many units.
        std::vector<std::pair<double, double>> xs, ys;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            xs.push_back({theirs[i].x, mine[i].x});
            ys.push_back({theirs[i].y, mine[i].y});
        }
        EXPECT_LT(worstFit(xs), 0.01 * std::abs(info.bounds.width()));
        EXPECT_LT(worstFit(ys), 0.03 * std::abs(info.bounds.height()));
    }
}

// A text in a face the program does not know, asked with ordinary
// characters, comes out in letters like the same text in Arial; asked with
// the symbol character set it keeps its symbols.
TEST(WmfPlayer, TextInAnUnknownFaceIsDrawnInLetters)
{
    const testfix::FaceOfSymbols symbols(QStringLiteral("Qzxv Symbol Stand-in"));
    auto textInk = [](const QString& face, int charSet) {
        MetafileCanvas mf(Size{1000, 200}, 1000);
        Font f;
        f.face = face;
        f.height = -60;
        f.charSet = charSet;
        mf.setFont(f);
        mf.setBkMode(BkMode::Transparent);
        mf.textOut(20, 40, QStringLiteral("Hamburg Quarry 1996"));
        QImage img(1000, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        PainterCanvas c(&img);
        playMetafile(mf.metafile(true), c, Rect{0, 0, 1000, 200});
        return testfix::inkOf(img, img.rect());
    };
    const testfix::Ink arial = textInk(QStringLiteral("Arial"), 0);
    ASSERT_GT(arial.pixels, 500);
    QStringList faces = {QStringLiteral("Impact"), QStringLiteral("Zqxv Nowhere Face")};
    if (symbols.valid())
        faces << symbols.face();
    for (const QString& face : faces) {
        SCOPED_TRACE(face.toStdString());
        EXPECT_EQ(testfix::unlikeLetters(textInk(face, 0), arial), "");
    }
    if (symbols.valid()) {
        EXPECT_NE(testfix::unlikeLetters(textInk(symbols.face(), platform::SymbolCharSet), arial), "");
    }

    // The sample of faces: its rows of text are 20 units apart, Arial's the
    // second and Impact's the seventh, the part left of 115 units free of
    // the turned texts.
    const QByteArray data = readFixture(QStringLiteral("text.wmf"));
    ASSERT_FALSE(data.isEmpty()) << "fixture missing";
    const MetafileInfo info = readMetafileInfo(data);
    const int scale = 4;
    QImage img(info.bounds.width() * scale, info.bounds.height() * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        PainterCanvas c(&img);
        playMetafile(data, c, Rect{0, 0, img.width(), img.height()});
    }
    auto row = [&](int top) {
        return testfix::inkOf(img, QRect(0, (top - info.bounds.top) * scale, (115 - info.bounds.left) * scale, 20 * scale));
    };
    EXPECT_EQ(testfix::unlikeLetters(row(120), row(20)), "");
}

namespace {

void addFont(QByteArray& body, int height, int escapement)
{
    addRecord(body, wmf::CreateFontIndirect, {height, 0, escapement, 0, 400, 0, 0, 0, 0}, QByteArray("Arial", 6));
}

// TEXTOUT: the count, the text padded to a whole word, then y and x.
void addTextOut(QByteArray& body, int x, int y, const QByteArray& text)
{
    QByteArray params = text;
    if (params.size() % 2)
        params.append('\0');
    params.append(char(y & 0xFF)).append(char((y >> 8) & 0xFF)).append(char(x & 0xFF)).append(char((x >> 8) & 0xFF));
    addRecord(body, wmf::TextOut, {int(text.size())}, params);
}

// The places of the one-character textOuts of the canvas, in order.
std::vector<std::pair<int, int>> characterPlaces(const RecordingCanvas& c)
{
    std::vector<std::pair<int, int>> out;
    static const QRegularExpression re(QStringLiteral(R"re(^textOut (-?\d+) (-?\d+) ".")re"));
    for (const QString& line : c.linesOf(QStringLiteral("textOut")))
        if (const auto m = re.match(line); m.hasMatch())
            out.push_back({m.captured(1).toInt(), m.captured(2).toInt()});
    return out;
}

}  // namespace

// The character extra widens every character's advance, spacing array or
// not; the justification widens the breaks of the texts without one; SAVEDC
// and RESTOREDC keep both. At twice the size every step doubles.
TEST(WmfPlayer, CharacterExtraAndJustificationSpaceTheCharacters)
{
    QByteArray b;
    addRecord(b, wmf::SetWindowOrg, {0, 0});
    addRecord(b, wmf::SetWindowExt, {1000, 2000});
    addFont(b, -80, 0);
    addRecord(b, wmf::SelectObject, {0});
    addRecord(b, wmf::SetTextCharExtra, {60});
    addTextOut(b, 100, 100, "IIIII");
    addRecord(b, wmf::SaveDc, {});
    addRecord(b, wmf::SetTextCharExtra, {0});
    addRecord(b, wmf::SetTextJustification, {2, 31});  // two breaks, 31 units
    addTextOut(b, 100, 300, "A B C");
    // With a spacing array the breaks keep their advances.
    QByteArray dx("A B");
    dx.append('\0');
    for (int d : {50, 50, 50})
        dx.append(char(d)).append('\0');
    addRecord(b, wmf::ExtTextOut, {500, 100, 3, 0}, dx);
    addRecord(b, wmf::RestoreDc, {-1});
    addRecord(b, wmf::ExtTextOut, {700, 100, 3, 0}, dx);
    addTextOut(b, 100, 900, "II");
    addRecord(b, wmf::Eof, {});
    const QByteArray mf = withHeader(b, 1);

    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        RecordingCanvas c(Rect{0, 0, 2000 * k, 1000 * k});
        playMetafile(mf, c, Rect{0, 0, 2000 * k, 1000 * k});
        RecordingCanvas probe;
        Font f;
        f.height = -80 * k;
        probe.setFont(f);
        const int cw = probe.textExtent(QStringLiteral("I")).cx;
        const int e = 60 * k;
        // Justification shares 31 whole pixels (62 at twice the size) over
        // two breaks: the first gets the odd one.
        const int j1 = k == 1 ? 16 : 31, j2 = k == 1 ? 15 : 31;
        const std::vector<std::pair<int, int>> expected = {
            {100 * k, 100 * k}, {100 * k + cw + e, 100 * k}, {100 * k + 2 * (cw + e), 100 * k},
            {100 * k + 3 * (cw + e), 100 * k}, {100 * k + 4 * (cw + e), 100 * k},
            // A B C, justified
            {100 * k, 300 * k}, {100 * k + cw, 300 * k}, {100 * k + 2 * cw + j1, 300 * k},
            {100 * k + 3 * cw + j1, 300 * k}, {100 * k + 4 * cw + j1 + j2, 300 * k},
            // A B by the array, no extra
            {100 * k, 500 * k}, {150 * k, 500 * k}, {200 * k, 500 * k},
            // the same with the restored character extra
            {100 * k, 700 * k}, {100 * k + 50 * k + e, 700 * k}, {100 * k + 2 * (50 * k + e), 700 * k},
            {100 * k, 900 * k}, {100 * k + cw + e, 900 * k},
        };
        EXPECT_EQ(characterPlaces(c), expected) << c.text().toStdString();
    }

    // The last string of the sample of faces: a character extra of 10 along
    // a baseline turned 60 degrees.
    const QByteArray data = readFixture(QStringLiteral("text.wmf"));
    ASSERT_FALSE(data.isEmpty()) << "fixture missing";
    const MetafileInfo info = readMetafileInfo(data);
    const int scale = 4;
    RecordingCanvas c(Rect{0, 0, info.bounds.width() * scale, info.bounds.height() * scale});
    playMetafile(data, c, Rect{0, 0, info.bounds.width() * scale, info.bounds.height() * scale});
    const auto places = characterPlaces(c);
    ASSERT_EQ(places.size(), 15u) << c.text().toStdString();
    RecordingCanvas probe;
    Font f;
    f.height = 20 * scale;
    probe.setFont(f);
    const double step = probe.textExtent(QStringLiteral("I")).cx + 10.0 * scale;
    for (std::size_t i = 1; i < places.size(); ++i) {
        const double dx = places[i].first - places[0].first, dy = places[i].second - places[0].second;
        EXPECT_NEAR(dx, double(i) * step * std::cos(M_PI / 3), 1.5) << i;
        EXPECT_NEAR(dy, -double(i) * step * std::sin(M_PI / 3), 1.5) << i;
    }
}
