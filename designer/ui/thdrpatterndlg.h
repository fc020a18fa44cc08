#pragma once
// THdrPatternDlg: the property dialog of a header pattern: its edges, its
// frame and the pattern of the pattern library with its density and
// colour, picked in the pattern picker.

#include "platform/canvas.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class TIntegerEdit;

namespace designer {
class DesignState;
class TWDComp;
}  // namespace designer

class THdrPatternDlg : public QDialog {
    Q_OBJECT
public:
    explicit THdrPatternDlg(QWidget* parent = nullptr);

    TIntegerEdit* Edit1 = nullptr;  // left
    TIntegerEdit* Edit2 = nullptr;  // top
    TIntegerEdit* Edit3 = nullptr;  // right
    TIntegerEdit* Edit4 = nullptr;  // bottom
    QCheckBox* PatFrameCb = nullptr;
    QPushButton* PatternBtn = nullptr;
    QLabel* PatternImg = nullptr;
    QPushButton* OKBtn = nullptr;

    // The working values while the dialog is open.
    std::uint8_t Frame = 0;
    std::int16_t Pattern = 1;
    double Density = 3.0;
    platform::ColorRef Color = 0;
    std::uint8_t ColorMode = 1;  // 1: strokes in the colour on white
    // The designer's pattern library.
    QString LibraryFile;

    // Opens the pattern picker and takes its pattern, density and colour on OK.
    void PatternBtnClick();
    void PatFrameCbClick();
    void DrawPreview();
    const QImage& Preview() const { return m_preview; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_preview;
};

// Runs the dialog on the box; true when the user cancelled.
bool RunHeaderPatternDlg(designer::TWDComp& box, designer::DesignState& state, QWidget* parent = nullptr);
