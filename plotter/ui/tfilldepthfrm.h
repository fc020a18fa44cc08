#pragma once
// TFillDepthFrm: fills a depth or interval column with evenly spaced values.

#include <QDialog>

class QSpinBox;
namespace kit {
class TRealEdit;
}

namespace plot {

class TFillDepthFrm : public QDialog {
    Q_OBJECT

public:
    explicit TFillDepthFrm(const QString& word, QWidget* parent = nullptr);
    kit::TRealEdit* StartRe = nullptr;
    kit::TRealEdit* EndRe = nullptr;
    kit::TRealEdit* IntervalRe = nullptr;
    QSpinBox* DecimalsSe = nullptr;

public slots:
    void OKBtnClick();
};

struct FillRequest {
    double start = 0;
    double end = 0;
    double interval = 5;  // always positive on OK
    int decimals = 0;
};

// word is "Depth" or "Interval".
bool RunFillDialog(FillRequest& request, const QString& word);

}  // namespace plot
