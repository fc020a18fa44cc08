#pragma once
// What the description and the text column dialogs share: a named column
// with a font and one flag shown as a check box. The dialogs differ in
// their title, the check box, the help context and the record offsets.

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

    // Where the column's record keeps what the dialog shows.
    struct Fields {
        int fontName, fontSize, fontStyle, flag;
    };
    // Runs the dialog on the column; the chosen font also becomes the
    // default font. True when the user cancelled.
    bool run(TWDComp& box, DesignFont& defaultFont, const Fields& fields);

protected:
    struct Setup {
        QString title;
        QString checkCaption, checkHint;
        int helpContext = 0;
    };
    FontColumnDlg(const Setup& setup, QWidget* parent);
};

}  // namespace designer
