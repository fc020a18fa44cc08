// The page index's knowledge of the record kinds. A kind it did not know
// would join runs as a record that draws nothing and sets nothing, and a
// page passing over its run would silently leave it out.

#include "plotter/compiledlog/knvcodes.h"
#include "plotter/compiledlog/recordindex.h"

#include <gtest/gtest.h>

namespace {

// The record list as the dump and the readers know it.
bool inRecordList(std::uint16_t code)
{
    return *plot::knvName(code) != '\0' || plot::knvBodySize(code) >= 0;
}

}  // namespace

TEST(RecordIndex, KnowsEveryKindOfTheRecordList)
{
    int kinds = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto c = std::uint16_t(code);
        if (!inRecordList(c)) {
            // A code outside the list is skipped like a string record, and
            // must not pass for a kind the index knows.
            EXPECT_FALSE(plot::recordTraits(c).has_value()) << code;
            continue;
        }
        ++kinds;
        EXPECT_TRUE(plot::recordTraits(c).has_value()) << plot::knvName(c) << " (" << code << ")";
    }
    EXPECT_GT(kinds, 0);
}

TEST(RecordIndex, NotesOfABodyFollowItsKind)
{
    // What a page relies on when it passes over a run: a box selects the
    // body, a pen colour is state to keep, a header record stands between
    // runs, a text block waits with the font it shrinks.
    const plot::NoteContext context;
    auto noted = [&](const auto& body) {
        plot::RecordNote n;
        plot::noteRecord(n, body, context);
        return n;
    };
    plot::knv::FilledRect rect;
    rect.y1 = -3;
    rect.y2 = -1;
    const plot::RecordNote filled = noted(rect);
    EXPECT_EQ(filled.clip, plot::RecordRun::Clip::Body);
    EXPECT_EQ(filled.sets, plot::SetsPenColor | plot::SetsBrush);
    EXPECT_TRUE(filled.hasDepth);
    EXPECT_EQ(filled.yMin, -3);
    EXPECT_EQ(filled.yMax, -1);
    EXPECT_FALSE(filled.breaks);

    EXPECT_TRUE(noted(plot::knv::HeaderLine{}).breaks);
    EXPECT_TRUE(noted(plot::knv::Picture{}).breaks);
    EXPECT_TRUE(noted(plot::knv::BitmapBox{}).breaks);

    const plot::RecordNote block = noted(plot::knv::TextBlock{});
    EXPECT_TRUE(block.textBlock);
    EXPECT_EQ(block.sets, plot::ShrinksFont);

    // A text in a mode that keeps the height of the font before it depends
    // on the state and stands between runs.
    plot::knv::RotatedText kept;
    kept.angle = 30;
    kept.mode = 4;
    EXPECT_TRUE(noted(kept).breaks);
    plot::knv::RotatedText sized;
    sized.mode = 3;
    sized.textSize = 12;
    EXPECT_FALSE(noted(sized).breaks);
    EXPECT_EQ(noted(sized).reach.textPointSize, 12);
}
