/*
 * Lays out the AGL Compiler dialog, fills it from the viewer options and, on OK, compiles the
 * named AGL file into a new temporary file. ShowAglCompiler gives the order of use: construct,
 * load, exec, and store only after acceptance. The OK button follows the file name box and is
 * enabled only while the box holds text. Browse and Edit/Create change only the name in the box;
 * compiling happens only in OKBtnClick, whose failure removes the temporary file and leaves the
 * dialog open.
 */
#include "viewer/ui/tqlgcompfrm.h"

#include "viewer/import/aglcompiler.h"
#include "viewer/options/tgeneraloptions.h"
#include "viewer/ui/tqgleditfrm.h"

#include "kit/programdirs.h"
#include "platform/codepage.h"
#include "platform/exceptionreport.h"
#include "platform/filenames.h"
#include "platform/prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace viewer {

TQLGCompFrm::TQLGCompFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("AGL Compiler"));
    auto* group = new QGroupBox(QStringLiteral("AGL (ASCII Graphics Language) File Name"), this);
    FileNameEd = new QLineEdit(group);
    FileNameEd->setToolTip(QStringLiteral("The name of the file containing the Ascii Graphics Language commands."));
    EditBtn = new QPushButton(QStringLiteral("&Edit/Create"), group);
    EditBtn->setToolTip(QStringLiteral("Edit or create a new AGL file."));
    BrowseBtn = new QPushButton(QStringLiteral("&Browse"), group);
    BrowseBtn->setToolTip(QStringLiteral("Search for an AGL file."));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(FileNameEd);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addStretch();
    groupButtons->addWidget(EditBtn);
    groupButtons->addWidget(BrowseBtn);
    groupLayout->addLayout(groupButtons);

    AppendRb = new QRadioButton(QStringLiteral("&Append to the currently displayed diagram."), this);
    CreateNewRb = new QRadioButton(QStringLiteral("&Create new diagram."), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setToolTip(QStringLiteral("Compile the currently selected Ascii Graphics Language file."));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setToolTip(QStringLiteral("Escape."));
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(AppendRb);
    layout->addWidget(CreateNewRb);
    layout->addLayout(buttons);

    // Every change to the box re-evaluates OK, including text set by load, Browse or the editor,
    // so an empty name can never be compiled.
    connect(FileNameEd, &QLineEdit::textChanged, this, [this](const QString& t) { OKBtn->setEnabled(!t.isEmpty()); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 51)."));
    });
    // EditBtnClick checks editAgl before calling it, so clearing this hook turns Edit/Create into
    // a no-op.
    editAgl = [this](QString& path) { return viewer::ShowAglEditor(path, this); };
    // The box starts empty and no textChanged has fired yet, so OK has to be disabled by hand.
    OKBtn->setEnabled(false);
}

void TQLGCompFrm::load(bool append)
{
    AppendRb->setChecked(append);
    CreateNewRb->setChecked(!append);
    // The options keep the name in Windows-1252, converted on the way in; OK is re-evaluated below
    // because setText emits textChanged only when the text actually changes.
    FileNameEd->setText(platform::fromWindows1252(viewer::GeneralOptions().lastAglFile));
    OKBtn->setEnabled(!FileNameEd->text().isEmpty());
}

void TQLGCompFrm::store(bool& append, QString& output) const
{
    append = AppendRb->isChecked();
    output = m_output;
    // Kept for the next start, when the current folder may be another.
    viewer::GeneralOptions().lastAglFile =
        platform::toWindows1252(platform::absoluteFileName(FileNameEd->text())).left(255);
}

void TQLGCompFrm::OKBtnClick()
{
    // Each attempt gets its own temporary name, and a failed attempt removes it again, so repeated
    // failures leave no files behind.
    m_output = kit::MakeTempFileName(QStringLiteral("AGL"));
    bool compiled = false;
    // An exception from the compiler is reported by runGuarded and leaves compiled false, so the
    // failure path below runs.
    platform::runGuarded([&] {
        compiled = viewer::CompileAglFile(FileNameEd->text(), m_output);
        return compiled;
    });
    if (!compiled) {
        // The message has been shown; the user mends the file and tries again.
        QFile::remove(m_output);
        m_output.clear();
        return;
    }
    // Only a successful compile closes the dialog, so m_output names a compiled file whenever
    // store runs.
    accept();
}

void TQLGCompFrm::BrowseBtnClick()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = QStringLiteral("Ascii Graphics Language (*.agl)|*.agl|All Files (*.*)|*.*");
    // The dialog opens in the folder of the name in the box with its file name preselected; a
    // relative or empty name resolves against the current folder.
    req.initialName = QFileInfo(FileNameEd->text()).fileName();
    req.initialDir = QFileInfo(FileNameEd->text()).absolutePath();
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    if (chosen && !chosen->isEmpty())
        FileNameEd->setText(*chosen);
}

void TQLGCompFrm::EditBtnClick()
{
    QString path = FileNameEd->text();
    // The editor may hand back another path, for instance after Save As; the box takes it only
    // when the editor reports true.
    if (editAgl && editAgl(path))
        FileNameEd->setText(path);
}

bool ShowAglCompiler(bool& append, QString& output, QWidget* parent)
{
    TQLGCompFrm f(parent);
    f.load(append);
    // Cancel returns before store, so neither the out-parameters nor the remembered file name
    // change.
    if (f.exec() != QDialog::Accepted)
        return false;
    f.store(append, output);
    return true;
}

}  // namespace viewer
