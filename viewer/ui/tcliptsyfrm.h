#pragma once
// TClipTSYFrm ("Clip TSY Graphics"): the clipping window as four edges laid
// out like a compass.

#include <QDialog>

class TRealEdit;

class TClipTSYFrm : public QDialog {
    Q_OBJECT
public:
    explicit TClipTSYFrm(QWidget* parent = nullptr);
    void load(double xmin, double ymin, double xmax, double ymax);

    TRealEdit* XMinRe = nullptr;
    TRealEdit* YMaxRe = nullptr;
    TRealEdit* XMaxRe = nullptr;
    TRealEdit* YMinRe = nullptr;
};

namespace viewer {
bool ShowClipDialog(double& xmin, double& ymin, double& xmax, double& ymax, QWidget* parent = nullptr);
}  // namespace viewer
