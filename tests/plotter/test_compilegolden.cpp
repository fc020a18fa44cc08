// Compiled fixed items against reviewed golden listings.
// Set UPDATE_GOLDEN=1 to rewrite the golden files, then review the diff.

#include "compilefixture.h"
#include "goldenlisting.h"

#include "plotter/compiledlog/knvdump.h"

#include "platform/scriptedprompter.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace plot;
using namespace testfix;

namespace {

// Builds a design file with the two header heights and compiles the data over depths 0 to -50. The
// whole knvdump listing, pen and header records included, is then compared with the named golden
// file.
void compareWithGolden(const QString& name, const std::vector<TDesignEntity>& entities, const QByteArray& data,
                       double header1, double header2)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    DesignFile d;
    d.header.header1Height = header1;
    d.header.header2Height = header2;
    d.entities = entities;
    fx.writeFormat(d);
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -50;
    const CompileRun run = fx.compile(data);
    // The compile's own text is shown when it fails.
    ASSERT_EQ(run.result.errorCode, 0) << run.result.text().toStdString();
    QFile knv(fx.dir.filePath(QStringLiteral("log.knv")));
    ASSERT_TRUE(knv.open(QIODevice::ReadOnly));
    // One record a line, with a final newline.
    const QString listing = dumpKnv(knv.readAll()).join(QLatin1Char('\n')) + QLatin1Char('\n');

    testfix::compareWithGoldenFile(name, listing);
}

}  // namespace

// Texts, an edit field, lines, a rectangle, pictures, a symbol and a pattern spread over the first
// header, the second header and the footer.
TEST(CompileGolden, HeaderItemsInAllThreeBands)
{
    compareWithGolden(QStringLiteral("compile_header_items.txt"),
                      {
                          staticText(daHeader1, QStringLiteral("Borehole BH-7"), 1.0, 0.3, 16, 0),
                          staticText(daHeader2, QStringLiteral("BH-7 continued, page #p of #t"), 1.0, 0.2, 10, 0),
                          staticText(daFooter, QStringLiteral("Drilled by \"North\" Ltd"), 0.5, 0.1, 8, 90),
                          editText(daHeader1, QStringLiteral("Client"), QStringLiteral("none"), 4, 0.3),
                          headerLine(daHeader1, 0.5, 0.9, 7.5, 0.95, 0x000000, 1, 0),
                          headerLine(daHeader2, 0.5, 0.4, 7.5, 0.45, 0x0000FF, 3, 2),
                          headerRect(daHeader1, 0.25, 0.05, 7.75, 1.4),
                          headerPicture(daHeader1, 0, fakePicture('B', 64), 6, 0.1, 7.5, 0.8),
                          headerPicture(daFooter, 1, fakePicture('M', 18), 6, 0.05, 7, 0.3),
                          headerSymbol(daHeader1, 17, true, 3, 1, 5, 1.3),
                          headerPattern(daHeader2, 12, true, 5, 0.1, 6, 0.35),
                      },
                      "SETUP:\t0\t-50\t0\t0\t0\r\nEND-LOG:\r\n", 1.4, 0.5);
}

// Two scale bars, curve and histogram grids on linear, logarithmic and reversed ranges, and a body
// line, over depths 0 to -50.
TEST(CompileGolden, ScaleBarsAndColumnGrids)
{
    compareWithGolden(QStringLiteral("compile_body_items.txt"),
                      {
                          scaleBar(false, 0.75, 10, 5),
                          scaleBar(true, 1.5, 20, 0, 1),
                          curve(QStringLiteral("Gamma"), 2, 4, 0, 150, true, valueGrid(true, 3, 6), depthGrid(5, 25)),
                          histogram(QStringLiteral("Perm"), 4, 6, 0.1, 100, false, valueGrid(false, 0, 0),
                                    depthGrid(0, 10)),
                          curve(QStringLiteral("Res"), 6, 7, 1000, 1, false, valueGrid(false, 0, 0), depthGrid(0, 0)),
                          bodyLine(7.25, 0x808080, 2, 1),
                      },
                      "SETUP:\t0\t-50\t0\t0\t1013\r\nEND-LOG:\r\n", 1.4, 0.5);
}
