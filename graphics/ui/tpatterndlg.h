#pragma once
// TPatternDlg: the patterns of a pattern library as tiles in a grid; picks
// a pattern with its density and colour, switches or copies the library,
// opens the pattern editor and prints an index of all patterns.

#include "graphics/patternlib.h"
#include "graphics/ui/librarypicker.h"
#include "platform/canvas.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace gfx {

class TPatternDlg : public gfx::LibraryPicker<gfx::TPatternLib> {
    Q_OBJECT

public:
    static constexpr int PatternCount = 250;
    static constexpr int CellSize = 50;

    explicit TPatternDlg(QWidget* parent = nullptr);

    int pattern() const { return number(); }
    void setPattern(int n) { select(n); }
    double density() const { return m_density; }
    void setDensity(double d);
    bool whiteBackground = true;
    bool clip = true;

    QLineEdit* DensityEdit = nullptr;
    QToolButton* DensitySpinUp = nullptr;
    QToolButton* DensitySpinDown = nullptr;
    QLabel* PatternNumber = nullptr;
    QPushButton* OkButton = nullptr;
    QLabel* Panel2 = nullptr;

    void DensitySpinDownClick();
    void DensitySpinUpClick();
    void DensityEditExit();
    void OkButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelection() override;
    void drawCell(platform::Canvas& c, const platform::Rect& r, int number) override;

    double m_density = 3.0;
};

// The dialog on the library file (the default when it does not exist);
// OK returns true and the dialog's library file.
bool SelectPatternLibrary(QString& libraryFile);

// The dialog with pattern, density and colour preset; on OK they are
// returned with the library the dialog ended on (the user may switch it),
// and when a canvas is given the chosen pattern is drawn into the rectangle
// (with the white-background flag, no frame).
bool PickPattern(QString& libraryFile, std::int16_t& pattern, double& density, int left, int top, int right,
                 int bottom, bool whiteBackground, platform::Canvas* canvas, platform::ColorRef& color);

}  // namespace gfx
