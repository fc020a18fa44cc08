#pragma once
// TPatternEditorForm: edits the strokes of one pattern of a pattern library
// on a 10-pixel grid (the unit cell) with a tiled preview beside it. OK
// writes the pattern back into the library.

#include "graphics/patternlib.h"

#include <QDialog>
#include <QPoint>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace gfx {
class EditorImage;
}

class TPatternEditorForm : public QDialog {
    Q_OBJECT

public:
    // A stroke in editor units: pattern units x 10, y up from the cell's
    // bottom edge.
    struct EditStroke {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        friend bool operator==(const EditStroke&, const EditStroke&) = default;
    };
    static constexpr int MaxStrokes = 50;

    explicit TPatternEditorForm(QWidget* parent = nullptr);
    ~TPatternEditorForm() override;

    // Opens the library and reads the pattern; false (after the library's
    // message) when that fails.
    bool load(const QString& libraryFile, int pattern);

    gfx::EditorImage* UCell = nullptr;
    QLabel* PreviewImage = nullptr;
    QLabel* Label9 = nullptr;
    QToolButton* SpinButton1Up = nullptr;
    QToolButton* SpinButton1Down = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    const std::vector<EditStroke>& strokes() const { return m_strokes; }
    double density() const { return m_density; }
    const QImage& previewImage() const { return m_preview; }

    // The mouse on the unit cell, in its pixels.
    void UCellMouseDown(QPoint p);
    void UCellMouseMove(QPoint p);
    void UCellMouseUp(QPoint p);
    void SpinButton1DownClick();
    void SpinButton1UpClick();
    void UndoButtonClick();
    void ClearButtonClick();
    void ImportButtonClick();
    // Writes the strokes into the library at the pattern's number and closes.
    void OkButtonClick();

private:
    void plot_unit_cell();
    void plot_pat();
    static QPoint snap(QPoint p);
    void loadStrokes(const gfx::TPatternRec& rec);

    gfx::TPatternLib m_lib;
    int m_number = 0;
    std::vector<EditStroke> m_strokes;
    double m_density = 3.0;
    int m_cellWidth = 0;   // pattern units, from the last preview
    int m_cellHeight = 0;
    bool m_dragging = false;
    QPoint m_dragStart, m_dragEnd;
    QImage m_preview;
};

namespace gfx {

// Shows the editor modally on the pattern of the library file (the default
// library when the name is empty). A named file that does not exist is
// reported and nothing is opened.
void ShowPatternEditor(int pattern, int helpContext, const QString& libraryFile);

}  // namespace gfx
