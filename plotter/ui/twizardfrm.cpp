/*
 * Leads the user through four pages held in a stacked widget. Back and Next change the page index,
 * and each change is followed by pageChanged, which updates the buttons and the help context.
 * Later pages repeat earlier steps' text in grey above their own. Settings, View Format, Open,
 * Create and the final compile are callbacks in WizardCommands, each skipped when empty. Pressing
 * Open or Create sets a flag that decides which finish option is preselected.
 */
#include "plotter/ui/twizardfrm.h"

#include "platform/prompter.h"
#include "plotter/ui/dialogparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace plot {

namespace {

// Indexed by page number 0 to 3 through currentPage(), so it must grow together with the pages.
constexpr int PageHelp[4] = {211, 212, 213, 214};

// Page 3 does not add Step3 as a whole: its entries are placed one by one around the Open and
// Create buttons.
const char* const Step1[] = {
    "Step 1:",
    "Click the Settings  button to set the log format, scale and other preferences.",
    // One line: two literals in a row read like a missing comma.
    "Check that the proper log design (.wdf) has been selected. Use the Browse button to select a different design format.",
    "Check the output scaling. Kernavo uses a pre-selected scale during the log compilation.",
};
const char* const Step2[] = {
    "Step2:",
    "Click the View Format button if you want to view the currently selected format.",
    "In the Wyvaner you can also modify the design format.",
};
const char* const Step3[] = {
    "Step 3: Create or open a data file.",
    "Open an existing data file.",
    "Create a data file based on the current design format.",
    "... or create your own after exiting the Wizard.",
};

// Labels wrap, so long step lines fit the dialog width.
QLabel* label(const QString& text, QWidget* parent, bool reminder = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    // Steps already done are repeated in grey as a reminder.
    if (reminder)
        l->setStyleSheet(QStringLiteral("color: gray;"));
    return l;
}

// Taking the array by reference keeps its size N, so the range-for covers every line.
template <size_t N>
void addLines(QVBoxLayout* layout, QWidget* parent, const char* const (&lines)[N], bool reminder)
{
    for (const char* line : lines)
        layout->addWidget(label(QString::fromLatin1(line), parent, reminder));
}

}  // namespace

TWizardFrm::TWizardFrm(WizardCommands commands, QWidget* parent) : QDialog(parent), m_commands(std::move(commands))
{
    setObjectName(QStringLiteral("WizardFrm"));
    setWindowTitle(tr("Brisko Wizard"));
    WizardNB = new QStackedWidget(this);
    WizardNB->setObjectName(QStringLiteral("WizardNB"));

    // Object names let other code and tests find the buttons by name.
    auto button = [](const QString& text, const char* name, QWidget* parent) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };

    // Page 1: settings.
    auto* p1 = new QWidget(WizardNB);
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(label(tr("Welcome to the Kernavo Wizard. "), p1));
    addLines(l1, p1, Step1, false);
    QPushButton* settings = button(tr("&Settings"), "SettingsBtn", p1);
    connect(settings, &QPushButton::clicked, this, [this] { SettingsBtnClick(); });
    l1->addWidget(settings, 0, Qt::AlignLeft);
    l1->addStretch(1);

    // Page 2: the format.
    auto* p2 = new QWidget(WizardNB);
    auto* l2 = new QVBoxLayout(p2);
    addLines(l2, p2, Step1, true);
    addLines(l2, p2, Step2, false);
    QPushButton* view = button(tr("&View Format"), "ViewFormatBtn", p2);
    connect(view, &QPushButton::clicked, this, [this] { ViewFormatBtnClick(); });
    l2->addWidget(view, 0, Qt::AlignLeft);
    l2->addStretch(1);

    // Page 3: the data file.
    auto* p3 = new QWidget(WizardNB);
    auto* l3 = new QVBoxLayout(p3);
    addLines(l3, p3, Step1, true);
    addLines(l3, p3, Step2, true);
    l3->addWidget(label(QString::fromLatin1(Step3[0]), p3));
    QPushButton* open = button(tr("&Open"), "OpenBtn", p3);
    connect(open, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
    QPushButton* create = button(tr("&Create"), "CreateBtn", p3);
    connect(create, &QPushButton::clicked, this, [this] { CreateBtnClick(); });
    auto* openRow = new QHBoxLayout;
    openRow->addWidget(open);
    openRow->addWidget(label(QString::fromLatin1(Step3[1]), p3), 1);
    auto* createRow = new QHBoxLayout;
    createRow->addWidget(create);
    createRow->addWidget(label(QString::fromLatin1(Step3[2]), p3), 1);
    l3->addLayout(openRow);
    l3->addLayout(createRow);
    l3->addWidget(label(QString::fromLatin1(Step3[3]), p3));
    l3->addStretch(1);

    // Page 4: finish.
    auto* p4 = new QWidget(WizardNB);
    auto* l4 = new QVBoxLayout(p4);
    addLines(l4, p4, Step1, true);
    addLines(l4, p4, Step2, true);
    addLines(l4, p4, Step3, true);
    l4->addWidget(label(tr("Step 4:"), p4));
    l4->addWidget(label(tr("To finish, do you want to:"), p4));
    CompileRb = new QRadioButton(tr("Compile the selected log design and data file."), p4);
    CompileRb->setObjectName(QStringLiteral("CompileRb"));
    EditRb = new QRadioButton(tr("Return to the Kernavo program and edit your data."), p4);
    EditRb->setObjectName(QStringLiteral("EditRb"));
    l4->addWidget(CompileRb);
    l4->addWidget(EditRb);
    l4->addStretch(1);

    // The order of these calls sets the page indices 0 to 3 that PageHelp and the page checks in
    // NextBtnClick rely on.
    for (QWidget* p : {p1, p2, p3, p4})
        WizardNB->addWidget(p);

    BackBtn = button(tr("<< &Back"), "BackBtn", this);
    NextBtn = button(tr("&Next >>"), "NextBtn", this);
    CancelBtn = button(tr("Cancel"), "CancelBtn", this);
    HelpBtn = button(tr("&Help"), "HelpBtn", this);
    connect(BackBtn, &QPushButton::clicked, this, [this] { BackBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    // Enter presses Next, or Finish on the last page.
    NextBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {BackBtn, NextBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WizardNB, 1);
    layout->addLayout(buttons);
    resize(560, 480);

    WizardNB->setCurrentIndex(0);
    // No signal calls pageChanged, so every index change must be followed by an explicit call,
    // including this first one.
    pageChanged();
}

int TWizardFrm::currentPage() const
{
    return WizardNB->currentIndex();
}

int TWizardFrm::helpContext() const
{
    // The index is always between 0 and 3, because the stack holds four pages and Back and Next
    // stay within them.
    return PageHelp[currentPage()];
}

void TWizardFrm::pageChanged()
{
    const int page = currentPage();
    BackBtn->setEnabled(page > 0);
    NextBtn->setText(page == 3 ? tr("&Finish") : tr("&Next >>"));
    // The help context is set as a "helpContext" property on both the dialog and the Help button.
    setProperty("helpContext", PageHelp[page]);
    HelpBtn->setProperty("helpContext", PageHelp[page]);
}

void TWizardFrm::SettingsBtnClick()
{
    if (m_commands.settings)
        m_commands.settings();
}

void TWizardFrm::ViewFormatBtnClick()
{
    if (m_commands.viewFormat)
        m_commands.viewFormat();
}

void TWizardFrm::dataStepDone()
{
    // Whatever the command's own dialogs ended with: the user went through
    // the data step, so the finish page offers the compile.
    m_dataChosen = true;
    // This brings the wizard back in front of any windows the command opened.
    raise();
    activateWindow();
}

void TWizardFrm::OpenBtnClick()
{
    if (m_commands.open)
        m_commands.open();
    // This runs even with no open command set, so the flag reflects the button press alone.
    dataStepDone();
}

void TWizardFrm::CreateBtnClick()
{
    if (m_commands.create)
        m_commands.create();
    dataStepDone();
}

void TWizardFrm::NextBtnClick()
{
    const int page = currentPage();
    if (page < 3) {
        // This runs on each entry to the finish page. Compile is preselected after Open or Create,
        // otherwise Edit, replacing any earlier choice.
        if (page == 2)
            (m_dataChosen ? CompileRb : EditRb)->setChecked(true);
        WizardNB->setCurrentIndex(page + 1);
        pageChanged();
        return;
    }
    // Finish: the wizard steps out of the way of the compile's windows.
    const bool compile = CompileRb->isChecked();
    // The wizard is hidden before the compile so it does not cover the compile's windows. accept
    // ends exec once the compile returns.
    lower();
    hide();
    if (compile && m_commands.compile)
        m_commands.compile();
    accept();
}

void TWizardFrm::BackBtnClick()
{
    const int page = currentPage();
    if (page > 0) {
        WizardNB->setCurrentIndex(page - 1);
        pageChanged();
    }
}

void TWizardFrm::HelpBtnClick()
{
    plot::showHelpContext(helpContext());
}

void RunWizard(WizardCommands commands, QWidget* parent, const std::function<void(TWizardFrm&)>& show)
{
    try {
        TWizardFrm wizard(std::move(commands), parent);
        if (QScreen* s = wizard.screen())
            wizard.move(s->availableGeometry().center() - wizard.rect().center());
        // show lets the caller display the wizard another way; without it the wizard runs modally.
        if (show)
            show(wizard);
        else
            wizard.exec();
    } catch (const std::bad_alloc&) {
        platform::prompter().error(QStringLiteral("Unable to create or display the WIzard dialog."));
    }
}

}  // namespace plot
