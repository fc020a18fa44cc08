#pragma once
// TSymbolEditorForm: edits the strokes of one symbol of a symbol library on
// a 21 x 21 point design template around the symbol's centre, with a
// 30 x 30 preview. OK writes the symbol back into the library.

#include "graphics/symbollib.h"

#include <QDialog>
#include <QPoint>
#include <vector>

class QLabel;
class QPushButton;

namespace gfx {
class EditorImage;
}

class TSymbolEditorForm : public QDialog {
    Q_OBJECT

public:
    // A stroke in editor units: symbol units x 10 (-100..100), y up.
    struct EditStroke {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        friend bool operator==(const EditStroke&, const EditStroke&) = default;
    };
    static constexpr int MaxStrokes = 50;

    explicit TSymbolEditorForm(QWidget* parent = nullptr);
    ~TSymbolEditorForm() override;

    bool load(const QString& libraryFile, int symbol);

    gfx::EditorImage* UCell = nullptr;
    QLabel* SymbolPreviewImage = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OkButton = nullptr;

    const std::vector<EditStroke>& strokes() const { return m_strokes; }
    const QImage& previewImage() const { return m_preview; }

    void UCellMouseDown(QPoint p);
    void UCellMouseMove(QPoint p);
    void UCellMouseUp(QPoint p);
    void UndoButtonClick();
    void CleanButtonClick();
    void ImportButtonClick();
    void OkButtonClick();

private:
    void plot_unit_cell();
    void plot_sym();
    static QPoint snap(QPoint p);
    void loadStrokes(const gfx::TSymbolRec& rec);

    gfx::TSymbolLib m_lib;
    int m_number = 0;
    std::vector<EditStroke> m_strokes;
    bool m_dragging = false;
    QPoint m_dragStart, m_dragEnd;
    QImage m_preview;
};

namespace gfx {

// Shows the editor modally on the symbol of the library file (the default
// library when the name is empty). A named file that does not exist is
// reported; nothing is written anywhere else in its place.
void ShowSymbolEditor(int symbol, const QString& libraryFile);

}  // namespace gfx
