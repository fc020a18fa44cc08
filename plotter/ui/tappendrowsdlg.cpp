/*
 * Asks for a row count between 1 and 100000, starting at 50 and stepping by 10. AskAppendRows runs
 * the dialog modally and turns Cancel into 0, a value no accepted count can have.
 */
#include "plotter/ui/tappendrowsdlg.h"

#include "plotter/ui/dialogparts.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plot {

TAppendRowsDlg::TAppendRowsDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Append Rows To Grid"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    RowsSe = new QSpinBox(this);
    RowsSe->setRange(1, 100000);
    RowsSe->setSingleStep(10);
    RowsSe->setValue(50);
    form->addRow(QStringLiteral("Number of rows to add:"), RowsSe);
    layout->addLayout(form);
    // OK only accepts; the spin box's range already keeps the value within bounds.
    plot::addOkCancelHelp(this, layout, 89, [this] { accept(); });
}

int AskAppendRows()
{
    TAppendRowsDlg dlg;
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    return dlg.RowsSe->value();
}

}  // namespace plot
