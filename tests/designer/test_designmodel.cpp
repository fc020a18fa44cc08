// The design model: box units, reading a format file into the design,
// the recent-files list, grid spacing and the page size.

#include "../designfile/designfixture.h"

#include "designer/design/boxunits.h"
#include "designer/storage/designloader.h"
#include "designer/design/designstate.h"
#include "designer/design/gridspacing.h"
#include "designer/design/historylist.h"
#include "designer/design/pagesize.h"
#include "designfile/entityviews.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace designfile;
using namespace designer;

// CeilReal rounds towards plus infinity: -2.5 gives -2 and -0.1 gives 0. A value beyond the 32-bit
// range stops at INT32_MAX.
TEST(BoxUnits, CeilRealRoundsUpAndInchesBecomeWholePixels)
{
    const std::pair<double, int> ceil[] = {{2.0, 2}, {2.0000001, 3}, {-2.5, -2}, {0.0, 0}, {-0.1, 0}, {1e30, INT32_MAX}};
    for (const auto& [v, want] : ceil)
        EXPECT_EQ(CeilReal(v), want) << v;
    // 1/96 inch as a six-byte real times 96 must come back as 1 pixel, not 2.
    const auto px = InchRectToPixels({1.0 / 96, 0.5, 8.0, 10.5}, 96);
    // 0.5 x 96 = 48, 8 x 96 = 768 and 10.5 x 96 = 1008.
    EXPECT_EQ(px, (std::array<std::int32_t, 4>{1, 48, 768, 1008}));
}

// The ScopedPrompter is declared after ui, so it is built after ui and destroyed before it. While
// a test runs, the messages the loader would show are recorded in ui.
class DesignLoad : public ::testing::Test {
protected:
    QString write(const DesignFile& d, const char* name = "d.wdf")
    {
        const QString path = m_dir.filePath(name);
        writeDesignFile(path, d);
        return path;
    }
    QTemporaryDir m_dir;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
};

TEST_F(DesignLoad, RecordsBecomeBoxesInTheirAreasWithTheirNames)
{
    DesignFile d;
    d.entities.push_back(testfix::editText(daHeader2, "Well", "x", 1.0, 0.5));
    // The four inch values are x1 = 0.5, x2 = 1.25, y1 = 4/96 and y2 = 204/96, which become the
    // rect (48, 4) of 120 - 48 = 72 by 204 - 4 = 200 pixels.
    d.entities.push_back(testfix::named(ekLithology, "Lith", 0.5, 1.25, 4.0 / 96, 204.0 / 96));
    d.entities.push_back(testfix::scaleBar(false, 2.0, 100, 20));
    TDesignEntity filled = testfix::named(ekCurve, "GR", 3, 4);
    // The filled flag set here comes back from the load as curve style 4 (checked below).
    designfile::CurveEdit(filled).setFilled(1);
    d.entities.push_back(filled);
    d.entities.push_back(TDesignEntity(TEntityKind(18)));  // kept, counted in the total only
    DesignState state;
    const LoadReport r = LoadDesignEntities(write(d), state);
    EXPECT_TRUE(r.problem.isEmpty());
    ASSERT_EQ(state.EntityCount(), 5);
    const TWDComp& edit = *state.EntityList[0];
    EXPECT_EQ(edit.area, daHeader2);
    EXPECT_EQ(edit.name, "Well");
    EXPECT_EQ(edit.rect(), QRect(96, 48, 192, 29));  // 0.3 inch high: 28.8 goes to the nearest pixel
    const TWDComp& lith = *state.EntityList[1];
    EXPECT_EQ(lith.area, daBody);
    EXPECT_EQ(lith.name, "Lith");
    EXPECT_EQ(lith.rect(), QRect(48, 4, 72, 200));
    // The scale bar keeps pixels while in the designer.
    EXPECT_DOUBLE_EQ(designfile::ScaleBarView(state.EntityList[2]->record).barX(), 192.0);
    EXPECT_NEAR(designfile::ScaleBarView(state.EntityList[2]->record).labelOffset(), -24.0, 1e-9);
    EXPECT_EQ(designfile::CurveView(state.EntityList[3]->record).style(), 4);
    // The entity of unknown kind 18 gets an empty rect.
    EXPECT_EQ(state.EntityList[4]->rect(), QRect());
    EXPECT_EQ(state.EntityCounter.Total(), 5);
    EXPECT_EQ(state.EntityCounter.Count(ecEditText), 1);
    EXPECT_EQ(state.EntityCounter.Count(ecCurve), 1);
    EXPECT_TRUE(ui.messages().empty());
}

// Add puts the newest name first and keeps four. A name already held, in any letter case, leaves
// the list as it is, and an empty name is ignored. Caption numbers entries from 1 with a leading &
// (index 1 gives "&2"), and FileOfCaption strips that prefix again.
TEST(HistoryList, NewestFirstAtMostFourAndKnownNamesKeepTheirPlace)
{
    HistoryList h;
    for (const char* f : {"a", "b", "c", "d", "e"})
        h.Add(f);
    EXPECT_EQ(h.Entries(), (QStringList{"e", "d", "c", "b"}));
    h.Add("D");  // the same file in another letter case
    h.Add("");
    EXPECT_EQ(h.Entries(), (QStringList{"e", "d", "c", "b"}));
    EXPECT_EQ(HistoryList::Caption(1, "/x/y.wdf"), "&2 /x/y.wdf");
    EXPECT_EQ(HistoryList::FileOfCaption("&2 /x/y.wdf"), "/x/y.wdf");
}

TEST(GridSpacing, StaysWithin4And25AndBeepsAtTheBounds)
{
    // Stored values are clamped into 4..25: 0 and -3 give 4, and 1000 gives 25.
    for (const auto& [stored, want] : std::vector<std::pair<int, int>>{{0, 4}, {-3, 4}, {10, 10}, {1000, 25}})
        EXPECT_EQ(ClampGridSpacing(stored), want);
    const struct {
        int from;
        bool up;
        int to;
        bool beep;
    } steps[] = {{10, true, 11, false}, {24, true, 25, true}, {25, true, 25, true},
                 {6, false, 5, false},  {5, false, 4, true},  {4, false, 4, true}};
    for (const auto& s : steps) {
        const SpacingStep r = StepGridSpacing(s.from, s.up);
        EXPECT_EQ(r.spacing, s.to) << s.from << s.up;
        EXPECT_EQ(r.beep, s.beep) << s.from << s.up;
    }
    // Halfway values go to the even multiple of the spacing: 25 gives 20 and 35 gives 40. Others
    // go to the nearest: 14 gives 10.
    EXPECT_EQ(SnapToGrid(25, 10), 20);
    EXPECT_EQ(SnapToGrid(35, 10), 40);
    EXPECT_EQ(SnapToGrid(14, 10), 10);
}

TEST(PageSize, FromThePrinterOrTheDefaultPageWithoutOne)
{
    // A Letter printer at 600 dpi, quarter-inch margins: 203 x 267 mm, 4800 dots.
    const DesignPage p = PageFromPrinter(203, 267, 4800, 96);
    EXPECT_NEAR(p.widthInches, 203 * 0.03937, 1e-12);
    // 203 mm x 0.03937 = 7.99211 inches, and 7.99211 x 96 = 767.2 gives 767 pixels.
    EXPECT_EQ(p.printerDpi, 601);  // 4800 / 7.99211
    EXPECT_EQ(p.widthPixels, 767);
    // No printer set up: the default page, never a division by zero.
    for (const auto& [w, h, dots] : std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {203, 267, 0}, {-1, 5, 5}}) {
        const DesignPage d = PageFromPrinter(w, h, dots, 96);
        EXPECT_EQ(d.printerDpi, 96);
        EXPECT_EQ(d.widthPixels, 767);
        EXPECT_NEAR(d.heightInches, 267 * 0.03937, 1e-12);
    }
}

}  // namespace
