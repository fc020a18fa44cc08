#include "designer/ui/fontcolumndlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"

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
        DesignFont f = font;
        if (chooseFont && chooseFont(f))
            font = f;
    });
    addButtons(setup.helpContext);
}

bool FontColumnDlg::run(TWDComp& box, DesignFont& defaultFont, const Fields& fields)
{
    showColumn(box);
    CheckBox1->setChecked(box.record.u8(fields.flag) != 0);
    font = {box.record.shortString(fields.fontName, 32), box.record.i16(fields.fontSize),
            box.record.u8(fields.fontStyle)};
    if (ExecDialog(*this) == QDialog::Rejected)
        return true;
    applyColumn(box);
    box.record.setU8(fields.flag, CheckBox1->isChecked() ? 1 : 0);
    box.record.setShortString(fields.fontName, 32, font.name);
    box.record.setI16(fields.fontSize, std::int16_t(font.size));
    box.record.setU8(fields.fontStyle, font.style);
    defaultFont = font;
    return false;
}

}  // namespace designer
