#pragma once
// TDepthDLG: the top and bottom depth of the next plot, asked before every
// compile, with a summary of the settings the compile will use.

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;
namespace kit {
class TRealEdit;
}

namespace plot {

struct TLogEdSettings;

class TDepthDLG : public QDialog {
    Q_OBJECT

public:
    // helpContext: the topic Help opens, which names the command that asks.
    explicit TDepthDLG(plot::TLogEdSettings& settings, int helpContext = 0, QWidget* parent = nullptr);
    kit::TRealEdit* TopRE = nullptr;
    kit::TRealEdit* BottomRE = nullptr;
    QPlainTextEdit* SummaryMem = nullptr;
    QPushButton* HelpBtn = nullptr;

    void refreshSummary();

public slots:
    void OKBtnClick();
    void SettingsBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    plot::TLogEdSettings& m_settings;
};

// Called after the options dialog changed the settings from here, so the
// editor's status bar follows.
void SetDepthDialogSettingsChanged(std::function<void()> callback);

// True on OK; the program's settings then hold the new top and bottom.
bool RunDepthDialog(int helpContext);

}  // namespace plot
