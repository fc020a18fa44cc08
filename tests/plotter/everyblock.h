#pragma once
// The format, keywords and bitmaps for tests/fixtures/every_block.dat: a log
// with one data block of every kind, used by the compile listing test and
// the page image probes. Columns from left to right (inches):
//
//   0.45 scale bar | 0.7-1.2 lithology "Lith" | 1.2-2.4 its descriptions |
//   2.4-3.4 offset descriptions "Off" | 3.4-4.1 text column "Notes" |
//   4.1-4.7 curve "GR" (line, wraps) | 4.7-5.3 "A" (line and diamonds) and
//   "B" (triangles, truncated) | 5.3-5.8 "C" (block, reversed, tenfold wrap) |
//   5.8-6.3 "D" (filled, logarithmic) | 6.3-6.6 histogram "Por" |
//   6.6-6.9 "H1" | 6.9-7.2 "H2" (reversed, logarithmic) | 7.2-7.3 fill bar |
//   7.3-7.55 percent | 7.55-7.7 symbols | 7.7-7.85 bitmaps | 7.85-8.0 well
//
// Header 1 (1.4 in) has a frame, a title and two edit texts; header 2
// (0.5 in) repeats the well name and the page numbers.

#include "compilefixture.h"

#include "plotter/datafile/keyfile.h"
#include "platform/codecs/bmpio.h"

#include <QFile>
#include <QImage>
#include <QString>

namespace testfix {

inline QString everyBlockDataPath()
{
    return QStringLiteral(TEST_SOURCE_DIR "/fixtures/every_block.dat");
}

inline std::vector<plot::TKeyRec> everyBlockKeywords()
{
    auto key = [](const char* word, int pattern, std::uint32_t color, int width, bool border) {
        plot::TKeyRec k;
        k.keyword = QString::fromLatin1(word);
        k.pattern = std::int16_t(pattern);
        k.density = 3.0;
        k.color = color;
        k.fillWidth = std::int16_t(width);
        k.border = border;
        return k;
    };
    return {key("SANDSTONE", 1, 0x005A8B, 85, true), key("SHALE", 7, 0x404040, 60, true),
            key("LIMESTONE", 16, 0xC00000, 100, true), key("CEMENT", 50, 0x505050, 100, false),
            key("STEEL", 3, 0x000000, 100, true)};
}

inline TDesignEntity textEntity(TEntityKind kind, const QString& name, double x1, double x2, int fontOffset,
                                int sizeOffset, int size)
{
    TDesignEntity e = named(kind, name, x1, x2);
    e.setShortString(fontOffset, 32, QStringLiteral("Arial"));
    e.setI16(sizeOffset, std::int16_t(size));
    return e;
}

inline TDesignEntity curveStyle(const QString& name, double x1, double x2, double minimum, double maximum, bool linear,
                                int style, int outOfRange, int shape)
{
    TDesignEntity c = curve(name, x1, x2, minimum, maximum, linear, valueGrid(linear, 2, 0, false),
                            depthGrid(0, 0, false));
    c.set(layout::curve.style, std::uint8_t(style));
    c.set(layout::curve.outOfRange, std::uint8_t(outOfRange));
    c.set(layout::curve.symbolSize, 10);
    c.set(layout::curve.symbol, std::int16_t(shape));
    c.set(layout::curve.symbolColor, 0x00A000);
    return c;
}

inline DesignFile everyBlockFormat()
{
    DesignFile d;
    d.header.header1Height = 1.4;
    d.header.header2Height = 0.5;
    auto& e = d.entities;
    e.push_back(headerRect(daHeader1, 0.25, 0.05, 7.75, 1.35));
    e.push_back(staticText(daHeader1, QStringLiteral("EVERY BLOCK"), 3.0, 0.15, 16));
    e.push_back(editText(daHeader1, QStringLiteral("Well"), QStringLiteral("none"), 1.0, 0.7));
    e.push_back(editText(daHeader1, QStringLiteral("Client"), QStringLiteral("none"), 4.0, 0.7));
    e.push_back(editText(daHeader2, QStringLiteral("Well"), QStringLiteral("none"), 1.0, 0.15));
    e.push_back(staticText(daHeader2, QStringLiteral("Page #p of #t"), 6.0, 0.15, 10));

    e.push_back(scaleBar(false, 0.45, 50, 10));
    e.push_back(named(ekLithology, QStringLiteral("Lith"), 0.7, 1.2));
    e.push_back(textEntity(ekDescription, QStringLiteral("Lith"), 1.2, 2.4, layout::description.fontName.offset,
                           layout::description.fontSize.offset, 8));
    TDesignEntity offset = textEntity(ekDescription, QStringLiteral("Off"), 2.4, 3.4, layout::description.fontName.offset,
                                      layout::description.fontSize.offset, 8);
    offset.set(layout::description.offset, 1);
    e.push_back(offset);
    e.push_back(textEntity(ekTextColumn, QStringLiteral("Notes"), 3.4, 4.1, layout::textColumn.fontName.offset,
                           layout::textColumn.fontSize.offset, 8));

    e.push_back(curveStyle(QStringLiteral("GR"), 4.1, 4.7, 0, 100, true, 0, 2, 0));
    e.push_back(curveStyle(QStringLiteral("A"), 4.7, 5.3, 0, 100, true, 1, 2, 1));
    e.push_back(curveStyle(QStringLiteral("B"), 4.7, 5.3, 0, 100, true, 2, 1, 3));
    e.push_back(curveStyle(QStringLiteral("C"), 5.3, 5.8, 40, 0, true, 3, 3, 0));
    e.push_back(curveStyle(QStringLiteral("D"), 5.8, 6.3, 1, 1000, false, 4, 2, 2));
    e.push_back(histogram(QStringLiteral("Por"), 6.3, 6.6, 0, 30, true, valueGrid(true, 3, 0), depthGrid(0, 0, false)));
    e.push_back(histogram(QStringLiteral("H1"), 6.6, 6.9, 0, 100, true, valueGrid(true, 0, 0, false),
                          depthGrid(0, 0, false)));
    e.push_back(histogram(QStringLiteral("H2"), 6.9, 7.2, 1000, 1, false, valueGrid(false, 0, 0, false),
                          depthGrid(0, 0, false)));

    TDesignEntity fill = named(ekFillBar, QStringLiteral("Cement"), 7.2, 7.3);
    fill.set(layout::fillBar.color, 0x808080);
    fill.set(layout::fillBar.brushStyle, 0);
    e.push_back(fill);
    e.push_back(named(ekPercent, QStringLiteral("Mix"), 7.3, 7.55));
    e.push_back(named(ekSymbolColumn, QStringLiteral("Fossils"), 7.55, 7.7));
    TDesignEntity bitmap = named(ekBitmapColumn, QStringLiteral("Core"), 7.7, 7.85);
    bitmap.set(layout::bitmapColumn.stretch, 1);
    bitmap.set(layout::bitmapColumn.border, 1);
    e.push_back(bitmap);
    TDesignEntity well = named(ekWellColumn, QStringLiteral("Casing"), 7.85, 8.0);
    well.set(layout::wellColumn.maxDiameter, 10.0f);
    e.push_back(well);
    return d;
}

// The data file with @DIR@ replaced by dir, where the two bitmaps it names
// are written ("core 1.bmp" and "CORE2.BMP"; "gone.bmp" stays missing).
inline QByteArray everyBlockData(const QString& dir)
{
    QImage core(8, 16, QImage::Format_RGB32);
    for (int y = 0; y < core.height(); ++y)
        for (int x = 0; x < core.width(); ++x)
            core.setPixel(x, y, (x + y) % 2 ? qRgb(200, 120, 40) : qRgb(90, 60, 20));
    platform::writeBmp(dir + QStringLiteral("/core 1.bmp"), core, 24);
    platform::writeBmp(dir + QStringLiteral("/CORE2.BMP"), core, 24);
    QFile f(everyBlockDataPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().replace("@DIR@", dir.toLocal8Bit());
}

// Sets up a compile fixture for the log: format, keywords, range 0..-500,
// inverted intervals accepted without a question.
inline void useEveryBlockFormat(CompileFixture& fx)
{
    fx.settings.acceptReversedIntervals = true;
    fx.writeFormat(everyBlockFormat());
    plot::writeKeyFile(fx.settings.keywordFile, everyBlockKeywords());
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -500;
}

}  // namespace testfix
