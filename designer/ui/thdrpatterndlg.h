#pragma once
// THdrPatternDlg: the property dialog of a header pattern: its edges, its
// frame and the pattern of the pattern library with its density and
// colour, picked in the pattern picker.

#include "designer/ui/headerlibraryitemdlg.h"

namespace designer {

class DesignState;
class TWDComp;

class THdrPatternDlg : public HeaderLibraryItemDlg {
    Q_OBJECT
public:
    explicit THdrPatternDlg(QWidget* parent = nullptr);

    QCheckBox* PatFrameCb = nullptr;
    QPushButton* PatternBtn = nullptr;
    QLabel* PatternImg = nullptr;

    std::int16_t Pattern = 1;
    double Density = 3.0;
    std::uint8_t ColorMode = 1;  // 1: strokes in the colour on white

    // Opens the pattern picker and takes its pattern, density and colour on OK.
    void PatternBtnClick();
    void PatFrameCbClick() { frameClicked(); }

private:
    void pick() override { PatternBtnClick(); }
    void drawItem(platform::Canvas& c, int right, int bottom) override;
};

// Runs the dialog on the box; true when the user cancelled.
bool RunHeaderPatternDlg(TWDComp& box, DesignState& state, QWidget* parent = nullptr);

}  // namespace designer
