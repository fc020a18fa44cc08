#pragma once
// What the header pattern and the header symbol dialogs share: the item's
// edges, its frame, and a preview of the library item that opens the
// library's picker when clicked (as does the button under it). The
// dialogs differ in their title, the button, the help context, what the
// picker chooses and how the item is drawn.

#include "platform/canvas.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
namespace kit {
class TIntegerEdit;
}

namespace designer {

class HeaderLibraryItemDlg : public QDialog {
    Q_OBJECT
public:
    kit::TIntegerEdit* Edit1 = nullptr;  // left
    kit::TIntegerEdit* Edit2 = nullptr;  // top
    kit::TIntegerEdit* Edit3 = nullptr;  // right
    kit::TIntegerEdit* Edit4 = nullptr;  // bottom
    QPushButton* OKBtn = nullptr;

    // The working values while the dialog is open.
    std::uint8_t Frame = 0;
    platform::ColorRef Color = 0;
    // The designer's library of the item.
    QString LibraryFile;

    // Shows the item's edges and frame.
    void showEdges(int left, int top, int right, int bottom, bool frame);
    void DrawPreview();
    const QImage& Preview() const { return m_preview; }

protected:
    struct Setup {
        QString title;
        QString pickCaption;
        int helpContext = 0;
    };
    HeaderLibraryItemDlg(const Setup& setup, QWidget* parent);

    QCheckBox* frameBox() const { return m_frame; }
    QPushButton* pickButton() const { return m_pick; }
    QLabel* image() const { return m_image; }

    // Opens the picker and takes what it chooses on OK.
    virtual void pick() = 0;
    // Draws the item into the preview, (0, 0) to (right, bottom).
    virtual void drawItem(platform::Canvas& c, int right, int bottom) = 0;

    void frameClicked();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* m_frame = nullptr;
    QPushButton* m_pick = nullptr;
    QLabel* m_image = nullptr;
    QImage m_preview;
};

}  // namespace designer
