#pragma once
// TReScaleFrm ("Rescale + Transform TSY Graphics"): per axis, whether to
// rescale it, its new origin and its scale ("Scale 1:" n, n old units to
// one new unit).

#include "viewer/convert/graphicoperations.h"

#include <QDialog>

class QCheckBox;
class QLabel;
namespace kit {
class TRealEdit;
}

namespace viewer {

class TReScaleFrm : public QDialog {
    Q_OBJECT
public:
    explicit TReScaleFrm(QWidget* parent = nullptr);

    void load(const viewer::RescaleChoice& c);
    // The values as the dialog returns them: an inactive axis has origin 0 and scale 1.
    viewer::RescaleChoice values() const;
    // Enables each axis's labels and edits with its box.
    void CbClick();
    // Refuses a zero scale with a message; accepts otherwise.
    void OKBtnClick();

    QCheckBox* XCb = nullptr;
    QCheckBox* YCb = nullptr;
    kit::TRealEdit* OriginXRe = nullptr;
    kit::TRealEdit* ScaleXRe = nullptr;
    kit::TRealEdit* OriginYRe = nullptr;
    kit::TRealEdit* ScaleYRe = nullptr;

private:
    QLabel* m_labels[4] = {};
};

// Shows the dialog on c; true on OK with c read back.
bool ShowRescaleDialog(RescaleChoice& c, QWidget* parent = nullptr);

}  // namespace viewer
