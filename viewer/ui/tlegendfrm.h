#pragma once
// TLegendFrm ("Append Legend"): the legend choices, one page per element
// with a column of page buttons, loaded from and stored back into the
// viewer options only when the legend has been written.

#include "viewer/legend/legendbuilder.h"
#include "viewer/options/tgeneraloptions.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace kit {
class TRealEdit;
}

namespace viewer {

class TLegendFrm : public QDialog {
    Q_OBJECT
public:
    TLegendFrm(const QString& fileName, const viewer::LegendExtents& extents, QWidget* parent = nullptr);

    QStackedWidget* DialogNb;
    QList<QPushButton*> pageButtons;
    QCheckBox *NorthArrowCb, *LogoCb, *MainTitleCb, *SecondTitleCb, *NotesCb, *HScaleBarCb, *VScaleBarCb;
    QSpinBox *NorthAngleSe, *PercentWidthSe;
    QLabel *ArrowImg, *PreviewImg;
    QLineEdit *LogoEd, *MainTitleEd, *SecondTitleEd;
    kit::TRealEdit *ArrowSzRe, *LogoSzRe, *MainTextSzRe, *TextSz2Re, *NotesSzRe;
    QList<QLineEdit*> Notes;
    kit::TRealEdit *ScaleSzRe, *MinimumRe, *MaximumRe, *MajorRe, *MinorRe;
    QRadioButton *HScaleUpRb, *HScaleDownRb, *HScaleBothRb;
    QRadioButton *AutoWidthRb, *PercentageRb, *MapUnitsRb;
    QPlainTextEdit* MapSumMe;
    kit::TRealEdit* WidthRe;
    QRadioButton *LeftSideRb, *CenteredRb, *RightSideRb;
    kit::TRealEdit *TextSzVScaleRe, *TopVScaleRe, *BottomVScaleRe, *MajorVScaleRe, *MinorVScaleRe;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn, *FontBtn, *Browse;

    // The dialog's choices as viewer options (the others as they were).
    viewer::TGeneralOptions choices() const;
    void OKBtnClick();
    // Shows a page when the number boxes of the page on show allow the user
    // to leave it (a typo put right is seen first); false otherwise.
    bool showPage(int page);
    void PercentWidthSeChange();

private:
    kit::TRealEdit* sizeEdit(QWidget* page, const char* caption, double value, const char* small, const char* medium,
                        const char* large);
    // OK's reading of the number boxes of every page, the page on show
    // first; a page whose box holds no number is shown with it.
    bool confirmNumberBoxes();
    // Shows a page without asking the boxes of the page on show.
    void turnTo(int page);
    void drawArrow();
    // The named bitmap over grey, scaled to fit with its proportions kept;
    // only grey when there is no such bitmap.
    void drawLogoPreview();
    QString m_file;
    viewer::LegendExtents m_e;
    viewer::TGeneralOptions m_o;
};

// Shows the dialog; on OK writes the legend to fileName and remembers the
// choices. True when the legend file was written.
bool ShowLegendDialog(const QString& fileName, double xmin, double xmax, double ymin, double ymax,
                      QWidget* parent = nullptr);

}  // namespace viewer
