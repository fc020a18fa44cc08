/*
 * Shows the program settings on three tabs (log, system and program files) and writes them back to
 * a settings object held by reference. The constructor builds the widgets and calls load to fill
 * them. OKBtnClick checks the scale, pattern density and terminator through checkOptions and only
 * then calls store, so the settings keep their old values when a check fails. The format file
 * waits in m_formatFile until OK, but the keyword, pattern and symbol file buttons write their
 * paths into the settings at once. RunOptionsDialog runs the dialog on the global LogEdSettings.
 */
#include "plotter/ui/toptionsfrm.h"

#include "designfile/ui/tlogformatopendlg.h"
#include "kit/ui/trealedit.h"
#include "plotter/datafile/dialogrules.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/dialogparts.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plot {

namespace {

// Runs when the printer Setup button is clicked; while it is empty, the button opens a page setup
// dialog on a printer local to the click.
std::function<void()> g_printerSetup;

QString general7(double v)
{
    // Up to seven significant digits in the shortest form: 2.54 gives "2.54" and 1234567.8 gives
    // "1234568".
    return QString::asprintf("%.7g", v);
}

// Help contexts of the three tabs, in tab order; the Help button picks one by the current tab.
const int PageHelp[3] = {221, 227, 230};

}  // namespace

void SetPrinterSetupHandler(std::function<void()> handler)
{
    g_printerSetup = std::move(handler);
}

TOptionsFrm::TOptionsFrm(plot::TLogEdSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Kernavo Options"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages, 1);

    // Log settings
    auto* logPage = new QWidget;
    auto* logForm = new QFormLayout(logPage);
    FormatNameLbl = new QLabel(logPage);
    FormatNameLbl->setMinimumWidth(280);
    FormatNameLbl->setFrameShape(QFrame::StyledPanel);
    auto* browse = new QPushButton(QStringLiteral("&Browse"), logPage);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(FormatNameLbl, 1);
    formatRow->addWidget(browse);
    logForm->addRow(QStringLiteral("Log Format File :"), formatRow);
    ScaleRe = new kit::TRealEdit(logPage);
    InchRb = new QRadioButton(QStringLiteral("Depth Units Per Inch"), logPage);
    CMRb = new QRadioButton(QStringLiteral("Depth Units per Centimeter"), logPage);
    auto* units = new QVBoxLayout;
    units->addWidget(InchRb);
    units->addWidget(CMRb);
    logForm->addRow(QStringLiteral("Scale :"), ScaleRe);
    logForm->addRow(QString(), units);
    MarginRe = new kit::TRealEdit(logPage);
    logForm->addRow(QStringLiteral("Header Margin :"), MarginRe);
    HeaderCb = new QCheckBox(QStringLiteral("Header On &Every Page : "), logPage);
    // Right-to-left places the box after the label text.
    HeaderCb->setLayoutDirection(Qt::RightToLeft);
    logForm->addRow(HeaderCb);
    PatDensityRe = new kit::TRealEdit(logPage);
    logForm->addRow(QStringLiteral("Pattern Density Factor : "), PatDensityRe);
    TerminatorEd = new QLineEdit(logPage);
    // The terminator is one character, and store reads only the first.
    TerminatorEd->setMaxLength(1);
    TerminatorEd->setMaximumWidth(40);
    auto* defTerm = new QPushButton(QStringLiteral("&Default Terminator"), logPage);
    auto* termRow = new QHBoxLayout;
    termRow->addWidget(TerminatorEd);
    termRow->addWidget(defTerm);
    termRow->addStretch(1);
    logForm->addRow(QStringLiteral("Description Terminator :"), termRow);
    Pages->addTab(logPage, QStringLiteral("&Log Settings"));

    // System settings
    auto* sysPage = new QWidget;
    auto* sys = new QVBoxLayout(sysPage);
    PromptSaveCb = new QCheckBox(QStringLiteral("&Prompt to save modified files."), sysPage);
    TutorialCb = new QCheckBox(QStringLiteral("Show &tutorial on program start."), sysPage);
    BreakCb = new QCheckBox(QStringLiteral("&Break descriptions on space."), sysPage);
    SwapDepthCb = new QCheckBox(QStringLiteral("&Accept reversed lithology depth intervals."), sysPage);
    for (QCheckBox* c : {PromptSaveCb, TutorialCb, BreakCb, SwapDepthCb})
        sys->addWidget(c);
    auto* printerSetup = new QPushButton(QStringLiteral("&Setup"), sysPage);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Printer :"), sysPage));
    printerRow->addWidget(printerSetup);
    printerRow->addStretch(1);
    sys->addLayout(printerRow);
    sys->addStretch(1);
    Pages->addTab(sysPage, QStringLiteral("&System Settings"));

    // Program files
    auto* filePage = new QWidget;
    auto* files = new QFormLayout(filePage);
    KeyFileLbl = new QLabel(filePage);
    PatFileLbl = new QLabel(filePage);
    SymFileLbl = new QLabel(filePage);
    auto* keyBtn = new QPushButton(QStringLiteral("Select &Keyword File"), filePage);
    auto* patBtn = new QPushButton(QStringLiteral("Select &Pattern File"), filePage);
    auto* symBtn = new QPushButton(QStringLiteral("Select &Symbol File"), filePage);
    files->addRow(keyBtn, KeyFileLbl);
    files->addRow(patBtn, PatFileLbl);
    files->addRow(symBtn, SymFileLbl);
    Pages->addTab(filePage, QStringLiteral("&Program Files"));

    auto buttons = plot::addOkCancelHelp(this, layout, PageHelp[0], [this] { OKBtnClick(); });
    // Drops the connection addOkCancelHelp gave the Help button, so the button shows only the
    // current tab's topic.
    disconnect(buttons.help, nullptr, nullptr, nullptr);
    connect(buttons.help, &QPushButton::clicked, this,
            [this] { plot::showHelpContext(PageHelp[std::clamp(Pages->currentIndex(), 0, 2)]); });

    connect(browse, &QPushButton::clicked, this, &TOptionsFrm::BrowseBtnClick);
    connect(defTerm, &QPushButton::clicked, this, [this] { TerminatorEd->setText(QStringLiteral("^")); });
    connect(keyBtn, &QPushButton::clicked, this, &TOptionsFrm::KeyFileBtnClick);
    connect(patBtn, &QPushButton::clicked, this, &TOptionsFrm::PatFileBtnClick);
    connect(symBtn, &QPushButton::clicked, this, &TOptionsFrm::SymFileBtnClick);
    // The lambda reads g_printerSetup when the button is clicked, so it calls whatever handler is
    // set then, not the one set at construction.
    connect(printerSetup, &QPushButton::clicked, this, [] {
        if (g_printerSetup) {
            g_printerSetup();
        } else {
            QPrinter printer;
            QPageSetupDialog dlg(&printer);
            dlg.exec();
        }
    });
    // Runs after every widget exists, since load fills each of them.
    load();
}

void TOptionsFrm::setFormatFile(const QString& path)
{
    m_formatFile = path;
    FormatNameLbl->setText(path);
    FormatNameLbl->setToolTip(path);
    // A path wider than the label keeps its file name in view.
    const bool wide = FormatNameLbl->fontMetrics().horizontalAdvance(path) > FormatNameLbl->width();
    FormatNameLbl->setAlignment(wide ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void TOptionsFrm::load()
{
    const bool inches = m_settings.unitsInches;
    setFormatFile(m_settings.formatFile);
    // The stored scale and margin are converted to the units the radio buttons show, then written
    // with general7.
    ScaleRe->SetValue(general7(plot::scaleForDisplay(m_settings.scale, inches)));
    MarginRe->SetValue(general7(plot::marginForDisplay(m_settings.headerMargin, inches)));
    HeaderCb->setChecked(m_settings.headerOnEveryPage);
    InchRb->setChecked(inches);
    CMRb->setChecked(!inches);
    PatDensityRe->SetValue(general7(m_settings.patternDensityFactor));
    // A null terminator shows as an empty field.
    TerminatorEd->setText(m_settings.terminator.isNull() ? QString() : QString(m_settings.terminator));
    PromptSaveCb->setChecked(m_settings.promptToSave);
    TutorialCb->setChecked(m_settings.showTutorial);
    BreakCb->setChecked(m_settings.breakOnSpace);
    SwapDepthCb->setChecked(m_settings.acceptReversedIntervals);
    KeyFileLbl->setText(m_settings.keywordFile);
    PatFileLbl->setText(m_settings.patternLibrary);
    SymFileLbl->setText(m_settings.symbolLibrary);
}

void TOptionsFrm::OKBtnClick()
{
    // Stops when ConfirmNumberBoxes returns false, before any value is read.
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    // The scale is judged as it will be stored, per inch, whatever the units shown.
    const double scale = plot::scaleFromDisplay(ScaleRe->numericValue(), InchRb->isChecked());
    if (auto problem = plot::checkOptions(scale, PatDensityRe->numericValue(), TerminatorEd->text())) {
        platform::prompter().warning(problem->message);
        QWidget* field = problem->field == plot::OptionsField::Scale     ? static_cast<QWidget*>(ScaleRe)
                       : problem->field == plot::OptionsField::Density ? static_cast<QWidget*>(PatDensityRe)
                                                                         : static_cast<QWidget*>(TerminatorEd);
        // Every field checkOptions can name is on the first tab, so that tab is shown before the
        // field gets focus.
        Pages->setCurrentIndex(0);
        field->setFocus();
        // The text is selected only when the field is a QLineEdit, as TerminatorEd is.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        return;
    }
    store();
    accept();
}

void TOptionsFrm::store()
{
    const bool inches = InchRb->isChecked();
    m_settings.formatFile = m_formatFile;
    // Converted back from the shown units to the stored form and narrowed to float.
    m_settings.scale = float(plot::scaleFromDisplay(ScaleRe->numericValue(), inches));
    m_settings.headerMargin = float(plot::marginFromDisplay(MarginRe->numericValue(), inches));
    m_settings.headerOnEveryPage = HeaderCb->isChecked();
    m_settings.unitsInches = inches;
    m_settings.patternDensityFactor = float(PatDensityRe->numericValue());
    // at(0) needs a non-empty text; store runs only after checkOptions has accepted the terminator
    // in OKBtnClick.
    m_settings.terminator = TerminatorEd->text().at(0);
    m_settings.promptToSave = PromptSaveCb->isChecked();
    m_settings.showTutorial = TutorialCb->isChecked();
    m_settings.breakOnSpace = BreakCb->isChecked();
    m_settings.acceptReversedIntervals = SwapDepthCb->isChecked();
}

void TOptionsFrm::BrowseBtnClick()
{
    QString name = m_formatFile;
    // Starts from the pending choice; the label and m_formatFile change only when the dialog
    // returns true.
    if (designfile::OpenFormatFileDialog(name, 222, m_settings.formatFile))
        setFormatFile(name);
}

QString TOptionsFrm::pickFile(const QString& title, const QString& filter, const QString& ext, const QString& current)
{
    platform::FileDialogRequest r;
    r.title = title;
    r.filter = filter;
    r.defaultExtension = ext;
    // The dialog opens in the folder of the current path with its file name filled in.
    r.initialDir = QFileInfo(current).absolutePath();
    r.initialName = QFileInfo(current).fileName();
    // A cancelled dialog gives an empty string, which the callers take as no change.
    return platform::prompter().openFileName(r).value_or(QString());
}

void TOptionsFrm::KeyFileBtnClick()
{
    const QString f = pickFile(QStringLiteral("Select a Keyword File"),
                               QStringLiteral("Keyword File (*.key)|*.key|All Files (*.*)|*.*"), QStringLiteral("key"),
                               m_settings.keywordFile);
    if (f.isEmpty())
        return;
    // Written to the settings at once, so Cancel on the dialog does not undo it.
    m_settings.keywordFile = f;
    KeyFileLbl->setText(f);
}

void TOptionsFrm::PatFileBtnClick()
{
    const QString f = pickFile(QStringLiteral("Select a Pattern File"),
                               QStringLiteral("Pattern File (*.pat)|*.pat|All Files (*.*)|*.*"), QStringLiteral("pat"),
                               m_settings.patternLibrary);
    if (f.isEmpty())
        return;
    // As with the keyword file, the path takes effect in the settings before OK or Cancel.
    m_settings.patternLibrary = f;
    PatFileLbl->setText(f);
}

void TOptionsFrm::SymFileBtnClick()
{
    const QString f = pickFile(QStringLiteral("Select a Symbol"),
                               QStringLiteral("Symbol File (*.sym)|*.sym|All Files (*.*)|*.*"), QStringLiteral("sym"),
                               m_settings.symbolLibrary);
    if (f.isEmpty())
        return;
    m_settings.symbolLibrary = f;
    SymFileLbl->setText(f);
}

bool RunOptionsDialog(int page)
{
    try {
        TOptionsFrm dlg(plot::LogEdSettings);
        // A page out of range shows the nearest tab: -1 gives 0 and 5 gives 2.
        dlg.Pages->setCurrentIndex(std::clamp(page, 0, 2));
        // True when the dialog ends accepted, which OKBtnClick does only after store has written
        // LogEdSettings.
        return dlg.exec() == QDialog::Accepted;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or show the Kernavo Options dialog."));
        return false;
    }
}

}  // namespace plot
