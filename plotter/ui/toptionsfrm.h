#pragma once
// TOptionsFrm: the plotting program's options (log, system and program
// file settings) on three pages.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
namespace kit {
class TRealEdit;
}

namespace plot {

struct TLogEdSettings;

class TOptionsFrm : public QDialog {
    Q_OBJECT

public:
    // settings: changed at once by the three file pickers; by OK for the rest.
    explicit TOptionsFrm(plot::TLogEdSettings& settings, QWidget* parent = nullptr);

    QTabWidget* Pages = nullptr;
    QLabel* FormatNameLbl = nullptr;
    kit::TRealEdit* ScaleRe = nullptr;
    kit::TRealEdit* MarginRe = nullptr;
    QCheckBox* HeaderCb = nullptr;
    QRadioButton* InchRb = nullptr;
    QRadioButton* CMRb = nullptr;
    kit::TRealEdit* PatDensityRe = nullptr;
    QLineEdit* TerminatorEd = nullptr;
    QCheckBox* PromptSaveCb = nullptr;
    QCheckBox* TutorialCb = nullptr;
    QCheckBox* BreakCb = nullptr;
    QCheckBox* SwapDepthCb = nullptr;
    QLabel* KeyFileLbl = nullptr;
    QLabel* PatFileLbl = nullptr;
    QLabel* SymFileLbl = nullptr;

    void setFormatFile(const QString& path);

public slots:
    void OKBtnClick();
    void BrowseBtnClick();
    void KeyFileBtnClick();
    void PatFileBtnClick();
    void SymFileBtnClick();

private:
    void load();
    void store();
    QString pickFile(const QString& title, const QString& filter, const QString& ext, const QString& current);

    plot::TLogEdSettings& m_settings;
    QString m_formatFile;
};

// page: 0 "&Log Settings", 1 "&System Settings", 2 "&Program Files".
// Works on the program's settings; true on OK.
bool RunOptionsDialog(int page);

// The printer set-up shown by "&Setup"; the plot window installs its own.
void SetPrinterSetupHandler(std::function<void()> handler);

}  // namespace plot
