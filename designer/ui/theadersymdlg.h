#pragma once
// THeaderSymDlg: the property dialog of a header symbol: its edges, its
// frame and the symbol of the symbol library, picked in the symbol picker.

#include "platform/canvas.h"

#include <QDialog>
#include <QImage>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class TIntegerEdit;

namespace designer {
class DesignState;
class TWDComp;
}  // namespace designer

class THeaderSymDlg : public QDialog {
    Q_OBJECT
public:
    explicit THeaderSymDlg(QWidget* parent = nullptr);

    TIntegerEdit* Edit1 = nullptr;  // left
    TIntegerEdit* Edit2 = nullptr;  // top
    TIntegerEdit* Edit3 = nullptr;  // right
    TIntegerEdit* Edit4 = nullptr;  // bottom
    QCheckBox* SymFrameCb = nullptr;
    QPushButton* SymbolBtn = nullptr;
    QLabel* SymbolImg = nullptr;
    QPushButton* OKBtn = nullptr;

    // The working values while the dialog is open.
    std::uint8_t Frame = 0;
    int Symbol = 1;
    platform::ColorRef Color = 0;
    // The designer's symbol library; the picker may switch it.
    QString LibraryFile;

    // Opens the symbol picker on the library and takes its symbol on OK.
    void SymbolBtnClick();
    void SymFrameCbClick();
    void DrawPreview();
    const QImage& Preview() const { return m_preview; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_preview;
};

// Runs the dialog on the box; true when the user cancelled. A library the
// user switched to in the picker becomes the designer's symbol library.
bool RunHeaderSymbolDlg(designer::TWDComp& box, designer::DesignState& state, QWidget* parent = nullptr);
