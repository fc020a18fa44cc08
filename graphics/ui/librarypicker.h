#pragma once
// What the pattern and the symbol picker share: the records of a library
// drawn as tiles in a grid, a current number and colour, the File menu
// that switches or copies the library, the editor on the current record
// and the printable index. Lib is TPatternLib or TSymbolLib; the pickers
// differ in what the Setup says, in their preview and in their layout,
// which they build from the pieces made here.

#include "platform/canvas.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace gfx {

class LibraryGrid;

template <class Lib>
class LibraryPicker : public QDialog {
public:
    // What a dialog of this kind is made with.
    struct Setup {
        int itemCount = 0;  // numbered from 1
        int cellSize = 0;   // pixels of a grid cell
        QString defaultLibrary;
        QString titlePrefix;  // the file name follows
        QString saveAsCaption;
        QString openTitle, saveTitle;
        QString extension, filter;
        QString missingFileText;  // %1 the chosen name; empty: not checked again
        QString copyFailedText;   // %1 from, %2 to, %3 the copy's error
        int helpContext = 0;
        std::function<void(int number, const QString& libraryFile)> edit;
        std::function<void()> showIndex;
    };

    ~LibraryPicker() override;

    // Closes the open library and opens the file (errors are the library's).
    void openLibrary(const QString& file);
    const QString& libraryFile() const { return m_libraryFile; }
    bool libraryOpen() const { return m_lib.isOpen(); }

    platform::ColorRef color() const { return m_color; }
    void setColor(platform::ColorRef c);

    QLabel* PreviewImage = nullptr;
    QPushButton* ColorButton = nullptr;
    QPushButton* EditButton = nullptr;
    QToolButton* FileEB = nullptr;
    QMenu* FilePU = nullptr;
    QAction* Open1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* IndexButton = nullptr;
    LibraryGrid* Grid = nullptr;

    void FormResize();
    void ColorButtonClick();
    void EditButtonClick();
    void Open1Click();
    void SaveAs1Click();
    void IndexButtonClick();

protected:
    LibraryPicker(Setup setup, QWidget* parent);

    // The pieces of the form, made in the order the picker lays them out so
    // that the tab order follows: Color, Edit and File into row; the grid;
    // the Help, OK, Cancel and Index buttons (Help first or third) and the
    // panel that shows the number under the mouse. Returns the OK button.
    void addLibraryButtons(QBoxLayout* row);
    void addGrid(QVBoxLayout* layout);
    QPushButton* addButtonRow(QVBoxLayout* layout, const QString& okCaption, bool helpFirst);
    QLabel* hoverPanel() const { return m_panel; }

    int number() const { return m_number; }
    // Makes n (1 to the item count) the current number.
    void select(int n);
    // The record read for number n, null when there is none.
    const typename Lib::Record* record(int n) const;

    // Shows the current number, colour (and anything else the picker
    // shows) in its widgets.
    virtual void showSelection() = 0;
    virtual void drawCell(platform::Canvas& c, const platform::Rect& r, int number) = 0;

    void resizeEvent(QResizeEvent* event) override;

private:
    void readRecords();

    Setup m_setup;
    QString m_libraryFile;
    Lib m_lib;
    std::vector<typename Lib::Record> m_records;  // the grid's records, read once per library
    int m_number = 1;
    platform::ColorRef m_color = 0;
    QLabel* m_panel = nullptr;
};

}  // namespace gfx
