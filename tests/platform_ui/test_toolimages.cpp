// Our own tool-bar images, the ones a system without an icon theme shows:
// each role has its own picture, drawn at the size asked, greyed when the
// button is disabled, and named as the icon theme names the role.

#include "platform/ui/toolimages.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <vector>

using platform::ToolImage;

namespace {

int inkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

TEST(ToolImages, EachRoleHasItsOwnDrawingUnderItsThemeName)
{
    struct Case {
        ToolImage role;
        const char* name;
    };
    const Case cases[] = {
        {ToolImage::New, "document-new"},      {ToolImage::Open, "document-open"},
        {ToolImage::Save, "document-save"},    {ToolImage::Copy, "edit-copy"},
        {ToolImage::Cut, "edit-cut"},          {ToolImage::Paste, "edit-paste"},
        {ToolImage::Help, "help-contents"},    {ToolImage::Exit, "application-exit"},
        {ToolImage::List, "view-list"},        {ToolImage::Find, "edit-find"},
        {ToolImage::Replace, "edit-find-replace"},
    };
    std::vector<QImage> drawn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = platform::drawnToolImage(c.role);
        EXPECT_EQ(icon.name(), QLatin1String(c.name));
        EXPECT_EQ(platform::toolImage(c.role).name(), QLatin1String(c.name));
        const QImage small = icon.pixmap(16, 16).toImage();
        const QImage large = icon.pixmap(32, 32).toImage();
        ASSERT_EQ(small.size(), QSize(16, 16));
        ASSERT_EQ(large.size(), QSize(32, 32));
        // Drawn, not scaled up: the larger picture has about four times the ink.
        EXPECT_GT(inkPixels(small), 40);
        EXPECT_GT(inkPixels(large), 3 * inkPixels(small));
        const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        EXPECT_GT(differingPixels(small, disabled), 20);
        drawn.push_back(large);
    }
    // No two roles look alike.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_GT(differingPixels(drawn[i], drawn[j]), 150) << cases[i].name << " and " << cases[j].name;
}
