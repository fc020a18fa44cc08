#pragma once
// TAnnotationForm ("Annotation Options"): the border annotation options,
// edited on a copy of the program-wide settings. However the dialog ends
// (OK, Cancel, Escape, its close box) the edited options go into the
// settings; OK first checks them and stays open on a bad value, and only
// OK goes on to annotate.

#include "kit/appsettings.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace viewer {

class TAnnotationForm : public QDialog {
    Q_OBJECT
public:
    explicit TAnnotationForm(QWidget* parent = nullptr);

    QCheckBox *NorthernAxis, *WesternAxis, *EasternAxis, *SouthernAxis, *HorizontalDividers, *VerticalDividers;
    QPushButton *BorderColor, *DividerColor, *FontColor, *DividerImage;
    QLineEdit *WestTitle, *NorthTitle, *EastTitle, *SouthTitle;
    QRadioButton *AutomaticIntervals, *ManualIntervals;
    QLineEdit *Xmin, *Xmax, *Xminor, *Xmajor, *Ymin, *Ymax, *Yminor, *Ymajor;
    QWidget* ManualPanel;
    QRadioButton *SmallText, *MediumText, *LargeText;
    QLineEdit* TextSize;
    QRadioButton *InnerTicks, *OuterTicks, *InOutTicks;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

    // The options as edited so far.
    kit::TAppSettings edited() const;
    void OKBtnClick();
    void updateControls();

protected:
    void done(int result) override;

private:
    void showColor(QPushButton* b, std::uint32_t color);
    kit::TAppSettings m_settings;
    std::uint32_t m_axisColor, m_dividerColor, m_titleColor;
    std::uint8_t m_dividerStyle;
    int m_dividerWidth;
};

// Shows the dialog modally; true when the user pressed OK.
bool ShowAnnotationOptions(QWidget* parent = nullptr);

}  // namespace viewer
