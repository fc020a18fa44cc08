// The print and page set-up dialogs of the Qt prompter, offscreen: what
// they offer and what they give back. Nothing runs a modal loop.

#include "platform/ui/pagesetupdialog.h"
#include "platform/ui/printoptionsdialog.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

TEST(PrintOptionsDialog, OffersAllPagesARangeAndCopies)
{
    platform::PrintRequest request;
    request.printerName = QStringLiteral("PDF file");
    request.minPage = 1;
    request.maxPage = 7;
    request.copies = 1;
    platform::PrintOptionsDialog d(request);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Print"));
    EXPECT_TRUE(d.allPages->isChecked());
    EXPECT_EQ(d.fromPage->minimum(), 1);
    EXPECT_EQ(d.toPage->maximum(), 7);
    EXPECT_EQ(d.fromPage->value(), 1);
    EXPECT_EQ(d.toPage->value(), 7);
    EXPECT_EQ(d.copies->value(), 1);
    platform::PrintChoice c = d.choice();
    EXPECT_EQ(c.fromPage, 1);
    EXPECT_EQ(c.toPage, 7);
    EXPECT_EQ(c.copies, 1);

    // Typing a page number chooses the range; the range never turns round.
    d.toPage->setValue(3);
    EXPECT_TRUE(d.pageRange->isChecked());
    d.fromPage->setValue(5);
    EXPECT_EQ(d.toPage->value(), 5);
    d.toPage->setValue(6);
    d.copies->setValue(4);
    c = d.choice();
    EXPECT_EQ(c.fromPage, 5);
    EXPECT_EQ(c.toPage, 6);
    EXPECT_EQ(c.copies, 4);
    // Back to all pages: the range typed no longer counts.
    d.allPages->setChecked(true);
    EXPECT_EQ(d.choice().fromPage, 1);
    EXPECT_EQ(d.choice().toPage, 7);
}

TEST(PageSetupDialog, OffersPaperSizesAndOrientation)
{
    platform::PageSetupDialog d(platform::PageChoice{QPageSize::A4, QPageLayout::Landscape});
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Print Setup"));
    QStringList offered;
    for (int i = 0; i < d.paper->count(); ++i)
        offered << d.paper->itemText(i);
    EXPECT_TRUE(offered.contains(QStringLiteral("A4"))) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Letter / ANSI A"))
                || offered.contains(QStringLiteral("US Letter")) || offered.contains(QStringLiteral("Letter")))
        << offered.join(", ").toStdString();
    EXPECT_EQ(d.choice().paper, QPageSize::A4);
    EXPECT_EQ(d.choice().orientation, QPageLayout::Landscape);
    EXPECT_TRUE(d.landscape->isChecked());

    d.paper->setCurrentIndex(d.paper->findData(int(QPageSize::Letter)));
    d.portrait->setChecked(true);
    EXPECT_EQ(d.choice().paper, QPageSize::Letter);
    EXPECT_EQ(d.choice().orientation, QPageLayout::Portrait);
}

}  // namespace
