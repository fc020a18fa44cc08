/*
 * Lets the user pick a paper size and an orientation, starting from a given PageChoice. The
 * constructor fills a combo box and two radio buttons from current. choice() turns the widgets'
 * state back into a PageChoice, so it only means something once the dialog has been accepted,
 * which is how QtPrompter::pageSetupDialog uses it.
 */
#include "platform/ui/pagesetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace platform {

PageSetupDialog::PageSetupDialog(const PageChoice& current, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Setup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("No printer is installed: plots are printed to PDF files."), this));

    auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperForm = new QFormLayout(paperBox);
    paper = new QComboBox(paperBox);
    // Each offered size keeps its id as item data, so choice() never parses the shown name. If
    // current.paper is not among the offered sizes, the combo box keeps its first item, which
    // became current when it was added.
    for (QPageSize::PageSizeId id : OfferedPaperSizes) {
        paper->addItem(QPageSize::name(id), int(id));
        if (id == current.paper)
            paper->setCurrentIndex(paper->count() - 1);
    }
    paperForm->addRow(QStringLiteral("Si&ze:"), paper);
    layout->addWidget(paperBox);

    auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientationLayout = new QVBoxLayout(orientationBox);
    // Both buttons share orientationBox as parent, so Qt's auto-exclusive radio buttons keep
    // exactly one checked. Any orientation other than Landscape checks Portrait.
    portrait = new QRadioButton(QStringLiteral("P&ortrait"), orientationBox);
    landscape = new QRadioButton(QStringLiteral("L&andscape"), orientationBox);
    (current.orientation == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(landscape);
    layout->addWidget(orientationBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

PageChoice PageSetupDialog::choice() const
{
    PageChoice c;
    // Reads the id stored with the item, not its text.
    c.paper = QPageSize::PageSizeId(paper->currentData().toInt());
    // Only the landscape button is asked, so anything else counts as Portrait.
    c.orientation = landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return c;
}

}  // namespace platform
