#pragma once
// TPatternEditorForm: edits the strokes of one pattern of a pattern library
// on a 10-pixel grid (the unit cell) with a tiled preview beside it. OK
// writes the pattern back into the library.

#include "graphics/patternlib.h"
#include "graphics/ui/strokeeditorform.h"

class QLabel;
class QToolButton;

namespace gfx {

class TPatternEditorForm : public gfx::StrokeEditorForm<gfx::TPatternLib> {
    Q_OBJECT

public:
    explicit TPatternEditorForm(QWidget* parent = nullptr);

    // Starts again at density 3, then opens the library and reads the
    // pattern; false (after the library's message) when that fails.
    bool load(const QString& libraryFile, int pattern);

    QLabel* Label9 = nullptr;
    QToolButton* SpinButton1Up = nullptr;
    QToolButton* SpinButton1Down = nullptr;

    double density() const { return m_density; }

    void SpinButton1DownClick();
    void SpinButton1UpClick();

private:
    void plotPreview() override { plot_pat(); }
    void completeRecord(gfx::TPatternRec& rec) override;
    void plot_pat();

    double m_density = 3.0;
    int m_cellWidth = 0;  // pattern units, from the last preview
    int m_cellHeight = 0;
};

// Shows the editor modally on the pattern of the library file (the default
// library when the name is empty). A named file that does not exist is
// reported and nothing is opened.
void ShowPatternEditor(int pattern, int helpContext, const QString& libraryFile);

}  // namespace gfx
