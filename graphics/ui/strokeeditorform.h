#pragma once
// What the pattern and the symbol editor share: the record's strokes,
// drawn with the mouse on a grid of red dots 10 pixels apart, with undo,
// clear, import of another record's strokes and OK writing them back into
// the library at the record's number. Lib is TPatternLib or TSymbolLib;
// the editors differ only in what the Setup says and in their preview.

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

class QLabel;
class QLayout;
class QPushButton;

namespace gfx {

class EditorImage;

template <class Lib>
class StrokeEditorForm : public QDialog {
public:
    // What a dialog of this kind is made with.
    struct Setup {
        QString titlePrefix;  // the number follows
        QString gridCaption, previewCaption;
        QSize gridSize;     // pixels
        QPoint origin;      // the grid point of editor (0, 0), in grid steps from the top left
        bool markOrigin = false;
        QSize previewSize;  // pixels
        Qt::Alignment previewAlignment;
        QString cancelCaption;
        int helpContext = 0;
        QString importQuestion;
        QString tooManyText;  // shown when a stroke is refused; empty: a beep
        bool beepOnEmptyUndo = false;
    };

    // A stroke in editor units: library units x 10, y up from the grid's
    // origin.
    struct EditStroke {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        friend bool operator==(const EditStroke&, const EditStroke&) = default;
    };
    static constexpr int MaxStrokes = 50;

    ~StrokeEditorForm() override;

    // Opens the library and reads the record; false (after the library's
    // message) when that fails. A number just past the end is a new record
    // that OK appends.
    bool load(const QString& libraryFile, int number);

    EditorImage* UCell = nullptr;
    QLabel* PreviewImage = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    const std::vector<EditStroke>& strokes() const { return m_strokes; }
    const QImage& previewImage() const { return m_preview; }

    // The mouse on the grid, in its pixels.
    void UCellMouseDown(QPoint p);
    void UCellMouseMove(QPoint p);
    void UCellMouseUp(QPoint p);
    void UndoButtonClick();
    void ClearButtonClick();
    void ImportButtonClick();
    // Writes the strokes into the library at the record's number and closes.
    void OkButtonClick();

protected:
    StrokeEditorForm(Setup setup, QWidget* parent);
    // Builds the form; extraRow (may be null) goes between the images and
    // the edit buttons. Called once by the editor's constructor, after it
    // has made its own widgets, so that the tab order follows the form.
    void buildForm(QLayout* extraRow);

    // Paints the preview from strokes() into preview() and shows it.
    virtual void plotPreview() = 0;
    // What a record holds besides its strokes, filled in before it is written.
    virtual void completeRecord(typename Lib::Record&) {}

    void plot_unit_cell();
    QImage& preview() { return m_preview; }

private:
    QPoint snap(QPoint p) const;
    void loadStrokes(const typename Lib::Record& rec);
    void replot();

    Setup m_setup;
    Lib m_lib;
    int m_number = 0;
    std::vector<EditStroke> m_strokes;
    bool m_dragging = false;
    QPoint m_dragStart, m_dragEnd;
    QImage m_preview;
};

}  // namespace gfx
