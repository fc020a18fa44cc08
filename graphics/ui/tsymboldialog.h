#pragma once
// TSymbolDialog ("Select Symbol"): the symbols of a symbol library in a
// grid; picks a symbol and its colour, switches or copies the library,
// opens the symbol editor and prints an index of all symbols.

#include "graphics/symbollib.h"
#include "graphics/ui/librarypicker.h"
#include "platform/canvas.h"

class QLabel;
class QPushButton;

namespace gfx {

class TSymbolDialog : public gfx::LibraryPicker<gfx::TSymbolLib> {
    Q_OBJECT

public:
    static constexpr int SymbolCount = 325;
    static constexpr int CellSize = 34;

    explicit TSymbolDialog(QWidget* parent = nullptr);

    int symbol() const { return number(); }
    void setSymbol(int n) { select(n); }

    QLabel* SymbolNumber = nullptr;
    QPushButton* OkBTN = nullptr;
    QLabel* Panel1 = nullptr;

private:
    void showSelection() override;
    void drawCell(platform::Canvas& c, const platform::Rect& r, int number) override;
};

// The dialog on the library file (the default when it does not exist); OK
// returns true and the dialog's library file.
bool SelectSymbolLibrary(QString& libraryFile);
// As above with number and colour preset and returned on OK; the colour
// button shows only when showColor is set.
bool SelectSymbol(QString& libraryFile, int& symbol, platform::ColorRef& color, bool showColor);
// The dialog on the default library.
bool PickSymbol(int& symbol, platform::ColorRef& color, bool showColor);

}  // namespace gfx
