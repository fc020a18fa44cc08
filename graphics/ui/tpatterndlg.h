#pragma once
// TPatternDlg: the patterns of a pattern library as tiles in a grid; picks
// a pattern with its density and colour, switches or copies the library,
// opens the pattern editor and prints an index of all patterns.

#include "graphics/patternlib.h"
#include "platform/canvas.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QMenu;
class QAction;

namespace gfx {
class LibraryGrid;
}

class TPatternDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int PatternCount = 250;
    static constexpr int CellSize = 50;

    explicit TPatternDlg(QWidget* parent = nullptr);
    ~TPatternDlg() override;

    // Closes the open library and opens the file (errors are the library's).
    void openLibrary(const QString& file);
    const QString& libraryFile() const { return m_libraryFile; }
    bool libraryOpen() const { return m_lib.isOpen(); }

    int pattern() const { return m_pattern; }
    void setPattern(int n);
    double density() const { return m_density; }
    void setDensity(double d);
    platform::ColorRef color() const { return m_color; }
    void setColor(platform::ColorRef c);
    bool whiteBackground = true;
    bool clip = true;

    QLineEdit* DensityEdit = nullptr;
    QToolButton* DensitySpinUp = nullptr;
    QToolButton* DensitySpinDown = nullptr;
    QLabel* PreviewImage = nullptr;
    QLabel* PatternNumber = nullptr;
    QPushButton* ColorButton = nullptr;
    QPushButton* EditButton = nullptr;
    QToolButton* FileEB = nullptr;
    QMenu* FilePU = nullptr;
    QAction* Open1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* IndexButton = nullptr;
    QLabel* Panel2 = nullptr;
    gfx::LibraryGrid* Grid = nullptr;

    void FormResize();
    void DensitySpinDownClick();
    void DensitySpinUpClick();
    void DensityEditExit();
    void OkButtonClick();
    void ColorButtonClick();
    void EditButtonClick();
    void Open1Click();
    void SaveAs1Click();
    void IndexButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelection();
    void readRecords();
    void drawCell(platform::Canvas& c, const platform::Rect& r, int number);

    QString m_libraryFile;
    gfx::TPatternLib m_lib;
    std::vector<gfx::TPatternRec> m_records;  // the grid's patterns, read once per library
    int m_pattern = 1;
    double m_density = 3.0;
    platform::ColorRef m_color = 0;
};

namespace gfx {

// The dialog on the library file (the default when it does not exist);
// OK returns true and the dialog's library file.
bool SelectPatternLibrary(QString& libraryFile);

// The dialog with pattern, density and colour preset; on OK they are
// returned, and when a canvas is given the chosen pattern is drawn into
// the rectangle (with the white-background flag, no frame).
bool PickPattern(const QString& libraryFile, std::int16_t& pattern, double& density, int left, int top, int right,
                 int bottom, bool whiteBackground, platform::Canvas* canvas, platform::ColorRef& color);

}  // namespace gfx
