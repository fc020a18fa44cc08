/*
 * Checks the page arithmetic of the render code. countPages turns a depth span, a scale and a page
 * size into page pixels and a zero-based last page, and fails with a message when the headers
 * leave no room for the body. The smaller helpers give a page's bitmap size, its header mode and
 * its panel text. inputFor builds every count case on the same 8 by 10.5 inch page at 96 pixels an
 * inch.
 */
#include "plotter/render/pagegeometry.h"

#include <gtest/gtest.h>

namespace {

// One page-count case: the body's length in pixels, the header layout in inches, and the expected
// outcome; lastPage is zero-based, so 0 means a single page.
struct CountCase {
    const char* name;
    double bodyPixels;
    bool everyPage;
    double header1;
    double header2;
    bool ok;
    int lastPage;
};

plot::PageCountInput inputFor(const CountCase& c)
{
    plot::PageCountInput in;
    in.verticalScale = 0.5;  // depth units per pixel
    in.lowY = 100.0;
    // The depth span is bodyPixels times the scale, so at 0.5 units a pixel the body is exactly
    // bodyPixels long; 2000 pixels give highY 1100.
    in.highY = 100.0 + c.bodyPixels * in.verticalScale;
    in.pageWidthInches = 8.0;
    in.pageHeightInches = 10.5;
    in.screenPpi = 96;
    in.objectPpi = 96;
    in.headerMargin = 0.25f;
    in.headerOnEveryPage = c.everyPage;
    in.header1Inches = c.header1;
    in.header2Inches = c.header2;
    return in;
}

}  // namespace

TEST(PageGeometry, CountsPagesForHeaderLayouts)
{
    const CountCase cases[] = {
        // 2000 + 192 + 24 = 2216 over a 1008-pixel page: last page 2.
        {"first page only", 2000, false, 2.0, 0.0, true, 2},
        {"first page only, short body", 100, false, 2.0, 0.0, true, 0},
        // 1008 - 216 = 792 per page: trunc(2000 / 792) = 2.
        {"every page, one header", 2000, true, 2.0, 0.0, true, 2},
        // 2000 - 792 = 1208 left, 1008 - 120 = 888 per page: 1 + 1.
        {"every page, second header", 2000, true, 2.0, 1.0, true, 2},
        {"every page, body fits page one", 500, true, 2.0, 1.0, true, 0},
        // Header plus margin exactly the page: no room for the body.
        {"header as tall as the page", 2000, true, 10.25, 0.0, false, 0},
        {"header taller than the page", 2000, true, 12.0, 1.0, false, 0},
        {"second header too tall", 2000, true, 1.0, 10.5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = plot::countPages(inputFor(c));
        EXPECT_EQ(r.ok, c.ok);
        // The page size is expected even when the count fails: 10.5 × 96 and 8 × 96.
        EXPECT_EQ(r.pageHeightPixels, 1008);
        EXPECT_EQ(r.pageWidthPixels, 768);
        if (c.ok) {
            EXPECT_EQ(r.lastPage, c.lastPage);
            EXPECT_TRUE(r.error.isEmpty());
        } else {
            EXPECT_EQ(r.error, plot::headerTooTallMessage());
        }
    }
}

TEST(PageGeometry, RejectsEmptyPageAndBadScale)
{
    // Only the span and page size are set; each check changes one field, so a zero page height and
    // a zero scale are refused separately.
    plot::PageCountInput in;
    in.highY = 100;
    in.pageWidthInches = 8.0;
    in.pageHeightInches = 0.0;
    EXPECT_FALSE(plot::countPages(in).ok);
    in.pageHeightInches = 10.5;
    in.verticalScale = 0.0;
    EXPECT_FALSE(plot::countPages(in).ok);
    // Any scale above 0 is one; what is refused is endless paper, with the
    // limit said. 100 depth units at 1e-30 per inch (96 pixels).
    in.verticalScale = 1e-30 / 96;
    const plot::PageCount endless = plot::countPages(in);
    EXPECT_FALSE(endless.ok);
    EXPECT_TRUE(endless.error.contains(QStringLiteral("a log can be at most 1000000 inches long")))
        << qPrintable(endless.error);
    in.verticalScale = 1e-4 / 96;  // a million inches exactly: paged
    const plot::PageCount longest = plot::countPages(in);
    EXPECT_TRUE(longest.ok) << qPrintable(longest.error);
}

TEST(PageGeometry, PageImageBitmapSizeAndPanel)
{
    EXPECT_EQ(plot::pageBitmapSize(8.0, 10.5, 96), QSize(768, 1008));
    // 768 × 1008 = 774,144, which over 1024 is 756, at one byte a pixel for the 8 given.
    EXPECT_EQ(plot::bitmapSizeKb(96, 8, 8.0, 10.5), 756);
    EXPECT_EQ(plot::headerModeForPage(0, true), 1);
    EXPECT_EQ(plot::headerModeForPage(3, true), 2);
    EXPECT_EQ(plot::headerModeForPage(3, false), 0);
    // Page index 0 of last index 2 reads as the first of three pages.
    EXPECT_EQ(plot::pagePanelText(0, 2), QStringLiteral("1 of 3"));
}
