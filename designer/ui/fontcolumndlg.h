#pragma once
// What the description and the text column dialogs share: a named column
// with a font and one flag shown as a check box. The dialogs differ in
// their title, the check box, the help context and where the record keeps
// the flag.

#include "designer/design/designstate.h"
#include "designer/ui/namedcolumndlg.h"

#include <functional>

class QCheckBox;

namespace designer {

class FontColumnDlg : public NamedColumnDlg {
    Q_OBJECT
public:
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // font

    // The column's font; the font button changes it through chooseFont,
    // which tests replace.
    DesignFont font;
    std::function<bool(DesignFont&)> chooseFont;

    // Runs the dialog on the column with the flag's value, which comes back
    // as chosen; the chosen font also becomes the default font. True when
    // the user cancelled.
    bool run(TWDComp& box, DesignFont& defaultFont, bool& flag);

protected:
    struct Setup {
        QString title;
        QString checkCaption, checkHint;
        int helpContext = 0;
    };
    FontColumnDlg(const Setup& setup, QWidget* parent);
};

}  // namespace designer
