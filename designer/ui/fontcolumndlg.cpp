/*
 * Builds the shared font column dialog on NamedColumnDlg's name part, adds the flag check box and
 * the font button, and runs it on a box's record.
 */
#include "designer/ui/fontcolumndlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designfile/entityviews.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

FontColumnDlg::FontColumnDlg(const Setup& setup, QWidget* parent) : NamedColumnDlg(setup.title, parent)
{
    CheckBox1 = new QCheckBox(setup.checkCaption, this);
    CheckBox1->setToolTip(setup.checkHint);
    Button1 = new QPushButton(tr("&Font"), this);
    columnLayout()->addWidget(CheckBox1);
    columnLayout()->addWidget(Button1);
    chooseFont = [this](DesignFont& f) { return ChooseDesignFont(f, this); };
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The chooser works on a copy, so cancelling the font dialog keeps the previous font.
        DesignFont f = font;
        if (chooseFont && chooseFont(f))
            font = f;
    });
    addButtons(setup.helpContext);
}

bool FontColumnDlg::run(TWDComp& box, DesignFont& defaultFont, bool& flag)
{
    showColumn(box);
    CheckBox1->setChecked(flag);
    const designfile::EntityFontView shown(box.record);
    font = {shown.name(), shown.size(), shown.style()};
    // Nothing is written before OK, so a cancelled dialog leaves the box, the flag and the default
    // font as they were.
    if (ExecDialog(*this) == QDialog::Rejected)
        return true;
    applyColumn(box);
    flag = CheckBox1->isChecked();
    designfile::EntityFontEdit chosen(box.record);
    chosen.setName(font.name);
    // The record keeps the size as a 16-bit integer.
    chosen.setSize(std::int16_t(font.size));
    chosen.setStyle(font.style);
    defaultFont = font;
    return false;
}

}  // namespace designer
