// The entity counters and the design limits.

#include "designer/design/tentitycnt.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

using namespace designfile;
using designer::TEntityCnt;

// Each case fills one category up to its limit, then checks that the first refused Add warns once
// with that category's own text. It also checks that the refused Add fires onRefused exactly once
// and leaves the count where it was.
TEST(EntityCounter, EachCategoryStopsAtItsLimitWithItsMessage)
{
    // One row per limited category: the category, how many adds it accepts, and the exact warning
    // text expected on the next one.
    const struct {
        TEntityCategory category;
        int limit;
        const char* message;
    } cases[] = {
        {ecLithology, 30, "The number of Lithology Columns (30) has been exceeded."},
        {ecDescription, 20, "The number of Description Columns (20) has been exceeded."},
        {ecHistogram, 40, "The number of Histogram Columns (40) has been exceeded."},
        {ecCurve, 40, "The number of Curve Columns (40) has been exceeded."},
        {ecFillBar, 40, "The number of Fillbar Columns (40) has been exceeded."},
        {ecPercent, 5, "The number of Percentage Columns (5) has been exceeded."},
        {ecTextColumn, 25, "The number of Text Columns (25) has been exceeded."},
        {ecEditText, 75, "The number of Edit-Text Entities (75) has been exceeded."},
        {ecSymbolColumn, 30, "The number of Symbol Columns (30) has been exceeded."},
        {ecBitmapColumn, 10, "The number of Bitmap Columns (10) has been exceeded."},
        {ecWellColumn, 10, "The number of Well Construction Columns (10) has been exceeded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh prompter per case, so the message list starts empty. The scope must stay alive
        // across the Add calls, because the warning from a refused Add is expected to arrive in
        // ui.
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        TEntityCnt cnt;
        int refusedCalls = 0;
        // Captured by reference, so the counter bumps the local tally each time it refuses.
        cnt.onRefused = [&] { ++refusedCalls; };
        for (int i = 0; i < c.limit; ++i)
            ASSERT_TRUE(cnt.Add(c.category));
        // Reaching the limit exactly is not an error; only the add after it warns.
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_FALSE(cnt.Add(c.category));
        EXPECT_EQ(cnt.Count(c.category), c.limit);
        // Only this one category was added, so the total must equal its count; a refused Add that
        // still counted would make both read limit plus one.
        EXPECT_EQ(cnt.Total(), c.limit);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
        EXPECT_EQ(refusedCalls, 1);
        // Removing one makes room for exactly one more.
        EXPECT_TRUE(cnt.Remove(c.category));
        EXPECT_TRUE(cnt.Add(c.category));
    }
}

// 995 uncategorised plus 5 percentage entities reach the 1000 total. After that every Add is
// refused, even ecCurve, whose own count of 0 is far below its 40. That gives two refusals and so
// two messages; only the first message's text is checked.
TEST(EntityCounter, OtherKindsCountOnlyTowardsTheTotalOf1000)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    TEntityCnt cnt;
    for (int i = 0; i < 995; ++i)
        ASSERT_TRUE(cnt.Add(ecOther));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(cnt.Add(ecPercent));
    EXPECT_EQ(cnt.Total(), 1000);
    EXPECT_FALSE(cnt.Add(ecOther));
    EXPECT_FALSE(cnt.Add(ecCurve));
    EXPECT_EQ(cnt.Count(ecCurve), 0);
    EXPECT_EQ(cnt.Total(), 1000);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "The maximum number of entities (1000) has been exceeded.");

    // Clear resets both the total and every per-category count, not just the total.
    cnt.Clear();
    EXPECT_EQ(cnt.Total(), 0);
    EXPECT_EQ(cnt.Count(ecPercent), 0);
}

// Remove reports false when the category has nothing counted. A miss on ecCurve must not take the
// ecOther entity off the total.
TEST(EntityCounter, RemoveWithNothingToUncountChangesNothing)
{
    TEntityCnt cnt;
    EXPECT_FALSE(cnt.Remove(ecOther));
    ASSERT_TRUE(cnt.Add(ecOther));
    EXPECT_FALSE(cnt.Remove(ecCurve));
    EXPECT_EQ(cnt.Total(), 1);
    EXPECT_TRUE(cnt.Remove(ecOther));
    EXPECT_EQ(cnt.Total(), 0);
}

TEST(EntityCounter, KindsMapToTheirCategories)
{
    // The key is a plain int so that 17, which is no named kind, can sit beside the enumerators;
    // it must fall into ecOther.
    const std::pair<int, TEntityCategory> cases[] = {
        {ekEditText, ecEditText},      {ekLithology, ecLithology},   {ekDescription, ecDescription},
        {ekCurve, ecCurve},            {ekHistogram, ecHistogram},   {ekFillBar, ecFillBar},
        {ekTextColumn, ecTextColumn},  {ekPercent, ecPercent},       {ekSymbolColumn, ecSymbolColumn},
        {ekBitmapColumn, ecBitmapColumn}, {ekWellColumn, ecWellColumn}, {ekStaticText, ecOther},
        {ekScaleBar, ecOther},         {ekHeaderPattern, ecOther},   {17, ecOther},
    };
    // Streaming kind into the failure message names the kind whose mapping failed.
    for (const auto& [kind, category] : cases)
        EXPECT_EQ(designer::CategoryOfKind(kind), category) << kind;
}

}  // namespace
