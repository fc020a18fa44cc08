/*
 * Shows the top and bottom depth of the next plot above a read-only summary of the current
 * settings. It writes both depths back into the settings object it was given only after they pass
 * the checks. The dialog holds that object by reference. OK checks the two number boxes, then the
 * depth rules, then the plot length at the current scale, and only then stores the values and
 * accepts. The Settings button runs the options dialog, redraws the summary from the same
 * settings, and then calls the callback registered with SetDepthDialogSettingsChanged, if one is
 * set.
 */
#include "plotter/ui/tdepthdlg.h"

#include "kit/ui/trealedit.h"
#include "plotter/datafile/dialogrules.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/dialogparts.h"
#include "plotter/ui/toptionsfrm.h"
#include "platform/prompter.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plot {

namespace {
// Empty until SetDepthDialogSettingsChanged is called; SettingsBtnClick tests it before calling
// it.
std::function<void()> g_settingsChanged;

QString depthText(double v)
{
    // %.7g keeps up to seven significant digits and drops trailing zeros, so 1250.0 shows as 1250
    // and 0.125 as 0.125.
    return QString::asprintf("%.7g", v);
}
}  // namespace

void SetDepthDialogSettingsChanged(std::function<void()> callback)
{
    g_settingsChanged = std::move(callback);
}

TDepthDLG::TDepthDLG(plot::TLogEdSettings& settings, int helpContext, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Top - Bottom Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TopRE = new kit::TRealEdit(this);
    BottomRE = new kit::TRealEdit(this);
    form->addRow(QStringLiteral("Top of the boring log (or Kelly Bushing):"), TopRE);
    form->addRow(QStringLiteral("Bottom of the boring log (or TD):"), BottomRE);
    layout->addLayout(form);
    SummaryMem = new QPlainTextEdit(this);
    SummaryMem->setReadOnly(true);
    SummaryMem->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(SummaryMem, 1);
    auto* settingsBtn = new QPushButton(QStringLiteral("&Settings"), this);
    layout->addWidget(settingsBtn, 0, Qt::AlignLeft);
    HelpBtn = plot::addOkCancelHelp(this, layout, helpContext, [this] { OKBtnClick(); }).help;
    connect(settingsBtn, &QPushButton::clicked, this, &TDepthDLG::SettingsBtnClick);
    // With this filter, Return, Enter and Page Down in either depth box act as OK.
    TopRE->installEventFilter(this);
    BottomRE->installEventFilter(this);

    TopRE->SetValue(depthText(m_settings.topDepth));
    BottomRE->SetValue(depthText(m_settings.bottomDepth));
    refreshSummary();
    resize(480, 320);
}

void TDepthDLG::refreshSummary()
{
    SummaryMem->setPlainText(plot::depthDialogSummary(m_settings));
}

bool TDepthDLG::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true stops the key here after OKBtnClick has run, so the edit box never
        // receives it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown) {
            OKBtnClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDepthDLG::OKBtnClick()
{
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    const double top = TopRE->numericValue();
    const double bottom = BottomRE->numericValue();
    // A depth problem puts focus on the top box; a plot-length problem (checked next, against the
    // current scale) puts it on the bottom box.
    if (auto problem = plot::checkDepths(top, bottom)) {
        platform::prompter().warning(*problem);
        TopRE->setFocus();
        TopRE->selectAll();
        return;
    }
    if (auto problem = plot::plotLengthProblem(top, bottom, m_settings.scale)) {
        platform::prompter().warning(*problem);
        BottomRE->setFocus();
        BottomRE->selectAll();
        return;
    }
    // Reached only after both checks pass; the settings hold floats, so each double is narrowed
    // here.
    m_settings.topDepth = float(top);
    m_settings.bottomDepth = float(bottom);
    accept();
}

void TDepthDLG::SettingsBtnClick()
{
    // When the options dialog returns false, neither the summary nor the callback runs.
    if (!RunOptionsDialog(0))
        return;
    refreshSummary();
    if (g_settingsChanged)
        g_settingsChanged();
}

bool RunDepthDialog(int helpContext)
{
    try {
        // The dialog edits the program-wide LogEdSettings directly, so an accepted dialog leaves
        // the new depths there.
        TDepthDLG dlg(plot::LogEdSettings, helpContext);
        return dlg.exec() == QDialog::Accepted;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or display the Depth dialog."));
        return false;
    }
}

}  // namespace plot
