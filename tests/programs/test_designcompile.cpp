// A format made only through the designer's column dialogs, saved by the
// designer and compiled with a matching data file: every column comes out
// of the compiler where its dialog put it and drawn the way it was set.

#include "../plotter/compilefixture.h"
#include "../designer_ui/dialogscript.h"

#include "designer/design/brushswatch.h"
#include "designer/design/designstate.h"
#include "designer/design/entitydefaults.h"
#include "designer/design/tdesigntool.h"
#include "designer/storage/designsaver.h"
#include "designer/ui/brushswatchbox.h"
#include "designer/ui/editentity.h"
#include "designer/ui/tcurvedlg.h"
#include "designer/ui/thistodlg.h"
#include "designer/ui/tlithsetupdlg.h"
#include "designer/ui/tloglinedlg.h"
#include "designer/ui/tscalebardlg.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/colorgrid.h"
#include "plotter/compiledlog/knvdump.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using designer::TWDComp;
using testfix::workNextDialog;
using designer::TCurveDlg;
using designer::THistoDlg;
using designer::TLithSetupDlg;
using designer::TLogLineDlg;
using designer::TScaleBarDlg;

// The number after "name=" in a knvdump line; colours are in hex.
double field(const QString& line, const char* name)
{
    const QString key = QLatin1String(name) + QLatin1Char('=');
    const qsizetype at = line.indexOf(QLatin1Char(' ') + key);
    if (at < 0)
        return std::nan("");
    const QString value = line.mid(at + 1 + key.size()).section(QLatin1Char(' '), 0, 0);
    if (value.startsWith(QLatin1String("0x")))
        return value.mid(2).toUInt(nullptr, 16);
    return value.toDouble();
}

// Drops a new entity of the tool on the body as the page editor does and
// works its dialog with `work`, which ends it with OK.
template <class Dlg>
void addColumn(designer::DesignState& state, TDesignTool tool, int x, std::function<void(Dlg&)> work)
{
    ASSERT_TRUE(state.EntityCounter.Add(designer::CategoryOfTool(tool)));
    auto box = std::make_unique<TWDComp>();
    box->name = designer::NextEntityName(state, state.EntityCount() + 1);
    designer::SetNewEntityDefaults(*box, tool, {QPoint(x, 20), QPoint(x, 20), designfile::daBody}, state.DefaultFont, 0);
    workNextDialog<Dlg>(work);
    EXPECT_FALSE(designer::EditEntity(*box, state)) << "the dialog was not confirmed";
    state.EntityList.push_back(std::move(box));
}

// The knvdump lines of the kind (e.g. "KnvLine") whose fields match.
QStringList records(const QStringList& all, const char* kind,
                    std::initializer_list<std::pair<const char*, double>> fields)
{
    QStringList out;
    for (const QString& l : all) {
        if (!l.startsWith(QLatin1String(kind) + QLatin1Char(' ')))
            continue;
        bool match = true;
        for (const auto& [name, value] : fields)
            match = match && std::fabs(field(l, name) - value) < 1e-6;
        if (match)
            out << l;
    }
    return out;
}

// The pen's field (KnvPenColor "color", KnvPenWidth "width") in force at
// the first record that is `line`.
double penAt(const QStringList& all, const QString& line, const char* kind, const char* name)
{
    double value = std::nan("");
    for (const QString& l : all) {
        if (l == line)
            return value;
        if (l.startsWith(QLatin1String(kind) + QLatin1Char(' ')))
            value = field(l, name);
    }
    return std::nan("");
}

TEST(DesignToCompiledLog, EachColumnIsDrawnWhereAndHowItsDialogSetIt)
{
    testfix::DialogRunnerReset reset;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    testfix::CompileFixture fx;
    std::vector<plot::TKeyRec> keys(2);
    keys[0].keyword = QStringLiteral("SANDSTONE");
    keys[0].pattern = 10;
    keys[1].keyword = QStringLiteral("SHALE");
    keys[1].pattern = 11;
    keys[1].color = 0x00A0B0;
    plot::writeKeyFile(fx.settings.keywordFile, keys);

    designer::DesignState state;
    state.ScreenPpi = 96;  // so that 96 pixels are an inch in the file
    state.PageWidthInches = 8;
    state.PageHeightInches = 10.5;
    state.PrinterDpi = 300;

    const std::uint32_t curveColor = platform::ColorGrid::colorAt(12);
    const std::uint32_t barColor = platform::ColorGrid::colorAt(10);
    const std::uint32_t lineColor = platform::ColorGrid::colorAt(9);
    const int histogramBrush = designer::BrushStyleOfSwatch(3);

    addColumn<TLithSetupDlg>(state, dtLithology, 10, [](TLithSetupDlg& d) {
        d.LithNameEd->setText("L1");
        d.LeftIe->SetValue(96);
        d.RightIe->SetValue(192);
        d.OKBtn->click();
    });
    addColumn<TCurveDlg>(state, dtCurve, 200, [](TCurveDlg& d) {
        d.Edit3->setText("GR");
        d.LeftIe->SetValue(192);
        d.RightIe->SetValue(384);
        d.Edit4->SetValue(2);
        d.ColorGrid1->setSelectedIndex(12);
        d.LinearScaleRb->click();
        d.Edit5->SetValue("1");
        d.Edit6->SetValue("10");
        d.LogScaleRb->click();
        d.CyclesUpBtn->click();  // two decades: 1 to 100
        EXPECT_EQ(d.Edit6->text(), "100.0");
        d.stLineRb->click();
        d.wrNoneRb->click();
        d.OKBtn->click();
    });
    addColumn<THistoDlg>(state, dtHistogram, 400, [&](THistoDlg& d) {
        d.Edit3->setText("POR");
        d.Edit1->SetValue(384);
        d.Edit2->SetValue(480);
        d.CheckBox1->setChecked(false);
        d.Edit4->SetValue("0");
        d.Edit5->SetValue("50");
        d.ColorGrid1->setSelectedIndex(10);
        d.HistFillPb->setSwatch(3);
        d.OKBtn->click();
    });
    addColumn<TScaleBarDlg>(state, dtScaleBar, 500, [](TScaleBarDlg& d) {
        d.Edit1->SetValue(528);  // the bar at 5.5 inches
        d.MajorTickCmb->setCurrentIndex(3);
        d.MajorTickSzRe->SetValue("24");
        d.MajBothRb->setChecked(true);
        d.Edit6->SetValue("20");
        d.MinorTickCmb->setCurrentIndex(3);
        d.MinorTickSzRe->SetValue("12");
        d.MinRightRb->setChecked(true);
        d.Edit7->SetValue("10");
        d.Edit8->SetValue("30");
        d.Edit9->SetValue(1);
        d.DepthRb->setChecked(true);
        d.OKBtn->click();
    });
    addColumn<TLogLineDlg>(state, dtBodyLine, 560, [](TLogLineDlg& d) {
        d.Edit1->SetValue(600);  // 6.25 inches
        d.Edit2->SetValue(3);
        d.ColorGrid1->setSelectedIndex(9);
        d.OKBtn->click();
    });
    ASSERT_EQ(state.EntityCount(), 5);

    designer::SaveDesign(fx.settings.formatFile, state);
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -100;
    const testfix::CompileRun run = fx.compile("SETUP: 0 -100 0 0 0\r\n"
                                               "LITH: L1\r\n0 -10 SHALE^\r\n-10 -30 SANDSTONE^\r\nEND-DATA:\r\n"
                                               "CURVE: GR\r\n0 1\r\n-10 10\r\n-20 100\r\nEND-DATA:\r\n"
                                               "HISTOGRAM: POR\r\n0 -10 25\r\n-10 -20 50\r\nEND-DATA:\r\n"
                                               "END-LOG:\r\n");
    ASSERT_TRUE(run.result.ok()) << run.result.errorCode;
    QFile f(fx.dir.filePath(QStringLiteral("log.knv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList all = plot::dumpKnv(f.readAll());
    const QString dump = all.join(QLatin1Char('\n'));

    // The lithology column: 1 to 2 inches, each row in its keyword's pattern.
    const QStringList patterns = records(all, "KnvPatternBox", {{"x1", 1}, {"x2", 2}});
    ASSERT_EQ(patterns.size(), 2) << qPrintable(dump);
    EXPECT_EQ(field(patterns[0], "pattern"), 11) << qPrintable(patterns[0]);
    EXPECT_EQ(field(patterns[1], "pattern"), 10) << qPrintable(patterns[1]);

    // The curve: 2 to 4 inches over two decades, so each tenfold value
    // moves it one inch; drawn in its colour and thickness.
    const QStringList first = records(all, "KnvLine", {{"x1", 2}, {"y1", 0}, {"x2", 3}, {"y2", -10}});
    ASSERT_EQ(first.size(), 1) << qPrintable(dump);
    EXPECT_EQ(records(all, "KnvLine", {{"x1", 3}, {"y1", -10}, {"x2", 4}, {"y2", -20}}).size(), 1) << qPrintable(dump);
    EXPECT_EQ(penAt(all, first[0], "KnvPenColor", "color"), curveColor) << qPrintable(dump);
    EXPECT_EQ(penAt(all, first[0], "KnvPenWidth", "width"), 2) << qPrintable(dump);

    // The histogram: bars from its left edge at 4 inches over 0 to 50.
    const QStringList bars = records(all, "KnvFilledRect", {{"x1", 4}});
    ASSERT_EQ(bars.size(), 2) << qPrintable(dump);
    EXPECT_NEAR(field(bars[0], "x2"), 4.5, 1e-6) << qPrintable(bars[0]);
    EXPECT_NEAR(field(bars[1], "x2"), 5, 1e-6) << qPrintable(bars[1]);
    for (const QString& b : bars) {
        EXPECT_EQ(field(b, "brush"), histogramBrush) << qPrintable(b);
        EXPECT_EQ(field(b, "color"), barColor) << qPrintable(b);
    }

    // The scale bar at 5.5 inches: majors a quarter inch each side every
    // 20, minors an eighth to the right every 10, labels 30 pixels right.
    EXPECT_EQ(records(all, "KnvLine", {{"x1", 5.5}, {"y1", 0}, {"x2", 5.5}, {"y2", -100}}).size(), 1)
        << qPrintable(dump);
    EXPECT_EQ(records(all, "KnvLine", {{"x1", 5.25}, {"x2", 5.75}}).size(), 6) << qPrintable(dump);
    EXPECT_EQ(records(all, "KnvLine", {{"x1", 5.5}, {"x2", 5.625}}).size(), 11) << qPrintable(dump);
    const QStringList labels = records(all, "KnvRotatedText", {{"x", 5.8125}});
    EXPECT_EQ(labels.size(), 6) << qPrintable(dump);
    EXPECT_TRUE(dump.contains(QStringLiteral("\"-20.0\""))) << qPrintable(dump);

    // The body line at 6.25 inches down the whole plot, in its colour.
    const QStringList body = records(all, "KnvLine", {{"x1", 6.25}, {"y1", 0}, {"x2", 6.25}, {"y2", -100}});
    ASSERT_EQ(body.size(), 1) << qPrintable(dump);
    EXPECT_EQ(penAt(all, body[0], "KnvPenColor", "color"), lineColor) << qPrintable(dump);
    EXPECT_EQ(penAt(all, body[0], "KnvPenWidth", "width"), 3) << qPrintable(dump);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join("; ").toStdString();
}

}  // namespace
