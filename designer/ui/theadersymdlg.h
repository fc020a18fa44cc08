#pragma once
// THeaderSymDlg: the property dialog of a header symbol: its edges, its
// frame and the symbol of the symbol library, picked in the symbol picker.

#include "designer/ui/headerlibraryitemdlg.h"

namespace designer {

class DesignState;
class TWDComp;

class THeaderSymDlg : public HeaderLibraryItemDlg {
    Q_OBJECT
public:
    explicit THeaderSymDlg(QWidget* parent = nullptr);

    QCheckBox* SymFrameCb = nullptr;
    QPushButton* SymbolBtn = nullptr;
    QLabel* SymbolImg = nullptr;

    int Symbol = 1;

    // Opens the symbol picker on the library and takes its symbol on OK.
    // The library the picker may switch to becomes LibraryFile.
    void SymbolBtnClick();
    void SymFrameCbClick() { frameClicked(); }

private:
    void pick() override { SymbolBtnClick(); }
    void drawItem(platform::Canvas& c, int right, int bottom) override;
};

// Runs the dialog on the box; true when the user cancelled. A library the
// user switched to in the picker becomes the designer's symbol library.
bool RunHeaderSymbolDlg(TWDComp& box, DesignState& state, QWidget* parent = nullptr);

}  // namespace designer
