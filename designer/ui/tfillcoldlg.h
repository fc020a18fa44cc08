#pragma once
// TFillColDlg: the property dialog of a fill bar column: its name, edges,
// colour and brush.

#include "designer/ui/namedcolumndlg.h"


namespace platform {
class ColorGrid;
}

namespace designer {

class BrushSwatchBox;

class TFillColDlg : public NamedColumnDlg {
    Q_OBJECT
public:
    explicit TFillColDlg(QWidget* parent = nullptr);

    platform::ColorGrid* ColorGrid1 = nullptr;
    BrushSwatchBox* PaintBox1 = nullptr;
};

// True when the user cancelled.
bool RunFillBarDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
