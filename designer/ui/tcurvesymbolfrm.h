#pragma once
// TCurveSymbolFrm: the symbol a curve marks its values with: its shape,
// fill colour and size in percent of the column width.

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;
namespace kit {
class TIntegerEdit;
}

namespace platform {
class ColorGrid;
}

namespace designer {

class TCurveSymbolFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCurveSymbolFrm(QWidget* parent = nullptr);

    QRadioButton* SquareRb = nullptr;
    QRadioButton* DiamondRb = nullptr;
    QRadioButton* CircleRb = nullptr;
    QRadioButton* TriangleRb = nullptr;
    QLabel* Image1 = nullptr;
    platform::ColorGrid* SymbolColGrd = nullptr;
    QRadioButton* SmallRb = nullptr;
    QRadioButton* MediumRb = nullptr;
    QRadioButton* LargeRb = nullptr;
    QRadioButton* OtherRb = nullptr;
    kit::TIntegerEdit* SymSizeIe = nullptr;
    QPushButton* OKBtn = nullptr;

    // The shape of the checked button, triangle when none is.
    int shape() const;
    void setShape(int shape);
    // Checks the size button that stands for the size.
    void sizeTyped();
    // A press at y on the picture picks the symbol in that quarter.
    void pictureClicked(int y);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// True on OK, with the three values changed.
bool RunCurveSymbolDlg(int& shape, std::uint32_t& colour, int& size, QWidget* parent = nullptr);

}  // namespace designer
