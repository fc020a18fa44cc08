#pragma once
// TPrinterScalingForm ("Printer Scaling Options"): prints a TSY file at a
// chosen scale, in drawing units per inch, foot, centimetre or metre, with
// margins, on as many pages as the scale needs, optionally in black and
// white. The values and their arithmetic are a viewer::PrintScaling; this
// form shows and edits them.
//
// The printer's dialog and the PDF file name go through replaceable
// choosers, so tests print without a modal loop.

#include "viewer/printing/printscaling.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
namespace kit {
class TRealEdit;
}

namespace viewer {

class ScalingPreview;

class TPrinterScalingForm : public QDialog {
    Q_OBJECT
public:
    TPrinterScalingForm(const QString& fileName, bool bestFit, QWidget* parent = nullptr);
    ~TPrinterScalingForm() override;

    viewer::PrintScaling& scaling() { return m_scaling; }

    // The values are set at the first showing and after Configure only.
    void FormActivate();
    void FillPageButtonClick();
    void CenterButtonClick();
    void UnitsRgpClick(int item);
    void EqualScalesButtonClick();
    void XscaleChange();
    void YscaleChange();
    void change_left_margin();
    void change_right_margin();
    void change_top_margin();
    void LowerMarginChange();
    void ConfigurePrinterButtonClick();
    void StartPrintingButtonClick();
    void CancelButtonClick();

    // Whether the system has a printer; without one the job goes to a PDF
    // file on the paper chosen in Print Setup (or under Configure).
    std::function<bool()> printerAvailable;
    std::function<bool(QPrinter&)> runPrintDialog;
    std::function<std::optional<QString>()> choosePdfFile;

    kit::TRealEdit* LeftMargin = nullptr;
    kit::TRealEdit* RightMargin = nullptr;
    kit::TRealEdit* TopMargin = nullptr;
    kit::TRealEdit* LowerMargin = nullptr;
    kit::TRealEdit* XScale = nullptr;
    kit::TRealEdit* YScale = nullptr;
    QLabel* HorScaleUnitLbl = nullptr;
    QLabel* VerScaleUnitLbl = nullptr;
    QGroupBox* MarginsGb = nullptr;
    QGroupBox* ScaleGroupBox = nullptr;
    QGroupBox* XscaleGroupBox = nullptr;
    QGroupBox* YscaleGroupBox = nullptr;
    QCheckBox* EqualScalesButton = nullptr;
    QCheckBox* ConvertToBW = nullptr;
    QRadioButton* UnitsRgp[viewer::PrintUnitCount] = {};
    ScalingPreview* PageCartoon = nullptr;
    QPushButton* ConfigurePrinterButton = nullptr;
    QPushButton* StartPrintingButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void resetValues();
    viewer::PrinterPage currentPage();
    void fillEdits();
    void refresh_screen();
    // Reads an edit; nothing for a text that is not a number.
    static std::optional<double> editValue(const kit::TRealEdit* edit);
    // A margin edit changed: a sensible value becomes margin, and the
    // diagram is placed again.
    void changeMargin(const kit::TRealEdit* edit, double& margin);

    QString m_fileName;
    bool m_bestFit;
    bool m_activated = false;
    bool m_filling = false;
    viewer::PrintScaling m_scaling;
};

// Shows the form modally on the file; printing happens from its Print button.
void ShowPrinterScaling(const QString& fileName, bool bestFit, QWidget* parent = nullptr);

}  // namespace viewer
