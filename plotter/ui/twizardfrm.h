#pragma once
// The log wizard: four pages that walk a new user through making a log by
// running the data editor's own commands.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace plot {

// What the wizard's buttons run: the data editor's commands.
struct WizardCommands {
    std::function<void()> settings;    // the options dialog on its first page
    std::function<void()> viewFormat;  // "&Current Log Format..."
    std::function<void()> open;        // the editor's Open
    std::function<void()> create;      // "&Create Template from Format..."
    std::function<void()> compile;     // "&Compile a Log..."
};

class TWizardFrm : public QDialog {
    Q_OBJECT
public:
    explicit TWizardFrm(WizardCommands commands, QWidget* parent = nullptr);

    int currentPage() const;
    bool dataChosen() const { return m_dataChosen; }
    int helpContext() const;

    void SettingsBtnClick();
    void ViewFormatBtnClick();
    void OpenBtnClick();
    void CreateBtnClick();
    void NextBtnClick();
    void BackBtnClick();
    void HelpBtnClick();

    QPushButton* BackBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QRadioButton* CompileRb;
    QRadioButton* EditRb;

private:
    void pageChanged();
    void dataStepDone();

    WizardCommands m_commands;
    QStackedWidget* WizardNB;
    bool m_dataChosen = false;
};

// Creates the wizard centred on the screen, shows it modally (with show,
// when given, in place of exec) and frees it; a failure to make it says
// "Unable to create or display the WIzard dialog.".
void RunWizard(WizardCommands commands, QWidget* parent = nullptr,
               const std::function<void(TWizardFrm&)>& show = {});

}  // namespace plot
