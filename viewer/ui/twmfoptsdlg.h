#pragma once
// TWMFOptsDlg ("WMF Options"): the pattern density of the metafile export,
// fine (0.5), medium (1.0), coarse (2.0) or any other number.

#include <QDialog>

class QButtonGroup;
class QRadioButton;

namespace kit {
class TRealEdit;
}

namespace viewer {

class TWMFOptsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWMFOptsDlg(QWidget* parent = nullptr);

    // Selects the item of the density (or "Other..." with it in the edit).
    void load(double density);
    // The density the dialog returns: the item's, or the edit's number (0
    // when it holds none).
    double density() const;
    // Goes on only with a density greater than 0: a typo is put right in
    // its box first, and 0 or less is refused with a message.
    void OKBtnClick();
    // Puts the chosen item's value into the edit; "Other..." selects the
    // edit's text for typing.
    void itemClick(int item);

    QRadioButton* Items[4] = {};
    kit::TRealEdit* OtherDensityEDIT = nullptr;

private:
    QButtonGroup* m_group = nullptr;
};

// Shows the dialog on density; true on OK with density read back.
bool ShowWmfOptions(double& density, QWidget* parent = nullptr);

}  // namespace viewer
