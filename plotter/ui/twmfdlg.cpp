/*
 * Builds the metafile export options dialog: a note, a line with the text
 * plot::metafileMaxLengthText gives for the unit and screen resolution, and one radio button per
 * entry of plot::MetafileChoices, the first checked. RunMetafileOptions shows it modally and
 * returns the checked button's position as an index into those choices, or nothing when the dialog
 * is not accepted.
 */
#include "plotter/ui/twmfdlg.h"

#include "plotter/render/plotview.h"
#include "plotter/ui/dialogparts.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plot {

TWMFDlg::TWMFDlg(bool inches, int screenPpi, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("WMF Output Options"));
    auto* layout = new QVBoxLayout(this);
    NoteLBL = new QLabel(QStringLiteral("Note: Graphic images in the header cannot be exported."), this);
    LengthLBL = new QLabel(plot::metafileMaxLengthText(inches, screenPpi), this);
    layout->addWidget(NoteLBL);
    layout->addWidget(LengthLBL);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    for (size_t i = 0; i < ChoiceRB.size(); ++i) {
        ChoiceRB[i] = new QRadioButton(QString::fromLatin1(plot::MetafileChoices[i]), group);
        groupLayout->addWidget(ChoiceRB[i]);
    }
    ChoiceRB[0]->setChecked(true);
    layout->addWidget(group);
    plot::addOkCancelHelp(this, layout, 307, [this] { accept(); });
}

int TWMFDlg::choice() const
{
    for (size_t i = 0; i < ChoiceRB.size(); ++i)
        if (ChoiceRB[i]->isChecked())
            return int(i);
    // Unreached while a button is checked: radio buttons sharing a parent are exclusive and the
    // first starts checked, so 0 only backs up that state.
    return 0;
}

std::optional<int> RunMetafileOptions(QWidget* parent, bool inches, int screenPpi)
{
    TWMFDlg dlg(inches, screenPpi, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.choice();
}

}  // namespace plot
