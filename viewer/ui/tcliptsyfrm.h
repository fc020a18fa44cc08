#pragma once
// TClipTSYFrm ("Clip TSY Graphics"): the clipping window as four edges laid
// out like a compass.

#include <QDialog>

namespace kit {
class TRealEdit;
}

namespace viewer {

class TClipTSYFrm : public QDialog {
    Q_OBJECT
public:
    explicit TClipTSYFrm(QWidget* parent = nullptr);
    void load(double xmin, double ymin, double xmax, double ymax);

    kit::TRealEdit* XMinRe = nullptr;
    kit::TRealEdit* YMaxRe = nullptr;
    kit::TRealEdit* XMaxRe = nullptr;
    kit::TRealEdit* YMinRe = nullptr;
};

bool ShowClipDialog(double& xmin, double& ymin, double& xmax, double& ymax, QWidget* parent = nullptr);

}  // namespace viewer
