#pragma once
// TSymbolDialog ("Select Symbol"): the symbols of a symbol library in a
// grid; picks a symbol and its colour, switches or copies the library,
// opens the symbol editor and prints an index of all symbols.

#include "graphics/symbollib.h"
#include "platform/canvas.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QMenu;
class QAction;

namespace gfx {
class LibraryGrid;
}

class TSymbolDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int SymbolCount = 325;
    static constexpr int CellSize = 34;

    explicit TSymbolDialog(QWidget* parent = nullptr);
    ~TSymbolDialog() override;

    void openLibrary(const QString& file);
    const QString& libraryFile() const { return m_libraryFile; }

    int symbol() const { return m_symbol; }
    void setSymbol(int n);
    platform::ColorRef color() const { return m_color; }
    void setColor(platform::ColorRef c);

    QLabel* SymbolNumber = nullptr;
    QPushButton* ColorButton = nullptr;
    QPushButton* EditButton = nullptr;
    QToolButton* FileEB = nullptr;
    QMenu* FilePU = nullptr;
    QAction* Open1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QLabel* PreviewImage = nullptr;
    QPushButton* OkBTN = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* IndexButton = nullptr;
    QLabel* Panel1 = nullptr;
    gfx::LibraryGrid* Grid = nullptr;

    void FormResize();
    void ColorButtonClick();
    void EditButtonClick();
    void Open1Click();
    void SaveAs1Click();
    void IndexButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSelection();
    void readRecords();

    QString m_libraryFile;
    gfx::TSymbolLib m_lib;
    std::vector<gfx::TSymbolRec> m_records;
    int m_symbol = 1;
    platform::ColorRef m_color = 0;
};

namespace gfx {

// The dialog on the library file (the default when it does not exist); OK
// returns true and the dialog's library file.
bool SelectSymbolLibrary(QString& libraryFile);
// As above with number and colour preset and returned on OK; the colour
// button shows only when showColor is set.
bool SelectSymbol(QString& libraryFile, int& symbol, platform::ColorRef& color, bool showColor);
// The dialog on the default library.
bool PickSymbol(int& symbol, platform::ColorRef& color, bool showColor);

}  // namespace gfx
