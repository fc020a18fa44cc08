/*
 * Lets the user pick a plot page in a spin box that counts from 1, while callers pass in and
 * receive 0-based pages. RunGotoDialog returns the chosen page, or nothing on Cancel.
 */
#include "plotter/ui/tgotodlg.h"

#include "plotter/ui/dialogparts.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plot {

TGotoDLG::TGotoDLG(int currentPage, int lastPage, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kernavo: Page"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Page:"), this));
    PageSE = new QSpinBox(this);
    // With lastPage 4 the range is 1 to 5; the max keeps the top of the range at least 1 even when
    // lastPage is negative.
    PageSE->setRange(1, std::max(1, lastPage + 1));
    PageSE->setValue(currentPage + 1);
    layout->addWidget(PageSE);
    plot::addOkCancelHelp(this, layout, 304, [this] { accept(); });
}

int TGotoDLG::chosenPage() const
{
    // Converts back to 0-based, so a spin value of 3 becomes page 2.
    return PageSE->value() - 1;
}

std::optional<int> RunGotoDialog(QWidget* parent, int currentPage, int lastPage)
{
    TGotoDLG dlg(currentPage, lastPage, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.chosenPage();
}

}  // namespace plot
