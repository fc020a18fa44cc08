/*
 * Edits one batch item in a modal dialog. setItem copies a TBatchObj into the widgets and item
 * reads one back, so RunBatchEditor changes the caller's item only after OK. The file paths are
 * read-only and set through browse, which opens the prompter's open or save dialog in the current
 * file's folder. Choosing a data file also reads its depth range into the depth boxes. OK runs the
 * number-box check, then the item rules, and accepts only when both pass; otherwise it focuses the
 * box at fault.
 */
#include "plotter/ui/tbateditfrm.h"

#include "base/error.h"
#include "kit/ui/trealedit.h"
#include "platform/prompter.h"
#include "plotter/batch/batchitemrules.h"
#include "plotter/batch/datafiledepths.h"
#include "plotter/ui/dialogparts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plot {

namespace {

constexpr int BatchHelpContext = 255;

// %.7g keeps up to seven significant digits without trailing zeros: 1500 shows as "1500", 0.25 as
// "0.25", 12345678 as "1.234568e+07"; the scale is written this way too.
QString depthText(double v)
{
    return QString::asprintf("%.7g", v);
}

// A current path opens the dialog in that file's folder with its name filled in. Save mode also
// allows new files and asks before overwriting. The prompter's result is returned as it is.
std::optional<QString> browse(const QString& current, const QString& filter, const QString& extension, bool save)
{
    platform::FileDialogRequest r;
    r.filter = filter;
    r.defaultExtension = extension;
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        r.initialDir = info.absolutePath();
        r.initialName = info.fileName();
    }
    if (save) {
        r.mustExist = false;
        r.overwritePrompt = true;
        return platform::prompter().saveFileName(r);
    }
    return platform::prompter().openFileName(r);
}

}  // namespace

TBatEditFrm::TBatEditFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Batch Editor"));
    auto* layout = new QVBoxLayout(this);
    auto* files = new QGridLayout;
    auto fileRow = [&](int row, QLineEdit*& edit, QPushButton*& button, const QString& caption) {
        edit = new QLineEdit(this);
        // Paths are never typed; only the browse buttons set them.
        edit->setReadOnly(true);
        edit->setMinimumWidth(320);
        button = new QPushButton(caption, this);
        files->addWidget(edit, row, 0);
        files->addWidget(button, row, 1);
    };
    fileRow(0, DataEd, DataBtn, QStringLiteral("Browse Data Files"));
    fileRow(1, FormatEd, FormatBtn, QStringLiteral("Browse Format Files"));
    SaveCB = new QCheckBox(QStringLiteral("Save as KNV file"), this);
    files->addWidget(SaveCB, 2, 0);
    fileRow(3, OutputEd, OutputBtn, QStringLiteral("Browse Output Files"));
    layout->addLayout(files);

    auto* form = new QFormLayout;
    TopRE = new kit::TRealEdit(this);
    BottomRE = new kit::TRealEdit(this);
    ScaleRE = new kit::TRealEdit(this);
    form->addRow(QStringLiteral("Top Depth"), TopRE);
    form->addRow(QStringLiteral("Bottom Depth"), BottomRE);
    form->addRow(QStringLiteral("Scale"), ScaleRE);
    layout->addLayout(form);

    auto* header = new QGroupBox(QStringLiteral("Header"), this);
    auto* headerLayout = new QVBoxLayout(header);
    SingleRB = new QRadioButton(QStringLiteral("Header only on the first page."), header);
    MultiRB = new QRadioButton(QStringLiteral("Header on every page."), header);
    headerLayout->addWidget(SingleRB);
    headerLayout->addWidget(MultiRB);
    layout->addWidget(header);
    PrintCB = new QCheckBox(QStringLiteral("Print"), this);
    layout->addWidget(PrintCB);
    plot::addOkCancelHelp(this, layout, BatchHelpContext, [this] { OKBtnClick(); });

    connect(DataBtn, &QPushButton::clicked, this, &TBatEditFrm::DataBtnClick);
    connect(FormatBtn, &QPushButton::clicked, this, &TBatEditFrm::FormatBtnClick);
    connect(OutputBtn, &QPushButton::clicked, this, &TBatEditFrm::OutputBtnClick);
    // The output button follows the checkbox. An unticked box leaves the path shown, but item()
    // drops it.
    connect(SaveCB, &QCheckBox::toggled, OutputBtn, &QPushButton::setEnabled);
    // A default item fills every widget, so the dialog is consistent even if setItem is never
    // called.
    setItem(plot::TBatchObj{});
}

void TBatEditFrm::setItem(const plot::TBatchObj& item)
{
    DataEd->setText(item.dataFile);
    FormatEd->setText(item.formatFile);
    OutputEd->setText(item.outputFile);
    // The box is ticked exactly when the item has an output path.
    SaveCB->setChecked(!item.outputFile.isEmpty());
    // setChecked signals toggled only on a change, so the button's state is set directly as well.
    OutputBtn->setEnabled(SaveCB->isChecked());
    TopRE->SetValue(depthText(item.topDepth));
    BottomRE->SetValue(depthText(item.bottomDepth));
    ScaleRE->SetValue(depthText(item.scale));
    MultiRB->setChecked(item.headerOnEveryPage);
    SingleRB->setChecked(!item.headerOnEveryPage);
    PrintCB->setChecked(item.print);
}

plot::TBatchObj TBatEditFrm::item() const
{
    plot::TBatchObj item;
    item.dataFile = DataEd->text();
    item.formatFile = FormatEd->text();
    item.outputFile = SaveCB->isChecked() ? OutputEd->text() : QString();
    // Values come back as float, so digits beyond float precision are lost on a round trip through
    // the dialog.
    item.topDepth = float(TopRE->numericValue());
    item.bottomDepth = float(BottomRE->numericValue());
    item.scale = float(ScaleRE->numericValue());
    item.headerOnEveryPage = MultiRB->isChecked();
    item.print = PrintCB->isChecked();
    return item;
}

void TBatEditFrm::DataBtnClick()
{
    const auto name = browse(DataEd->text(), QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*"),
                             QStringLiteral("dat"), false);
    if (!name)
        return;
    // The path stays even if reading its depths fails.
    DataEd->setText(*name);
    try {
        // Reader warnings are shown one by one before the depths are filled in; when the read
        // throws, the old depths stay.
        const plot::DataFileDepths d = plot::ReadDataFileDepths(*name);
        for (const QString& w : d.warnings)
            platform::prompter().warning(w);
        TopRE->SetValue(depthText(d.topDepth));
        BottomRE->SetValue(depthText(d.bottomDepth));
    } catch (const base::Error& e) {
        platform::prompter().error(e.message());
    }
}

void TBatEditFrm::FormatBtnClick()
{
    if (const auto name = browse(FormatEd->text(), QStringLiteral("Format Files (*.wdf)|*.wdf|All Files (*.*)|*.*"),
                                 QStringLiteral("wdf"), false))
        FormatEd->setText(*name);
}

void TBatEditFrm::OutputBtnClick()
{
    if (const auto name = browse(OutputEd->text(), QStringLiteral("Kernavo (*.knv)|*.knv|All Files (*.*)|*.*"),
                                 QStringLiteral("knv"), true))
        OutputEd->setText(*name);
}

void TBatEditFrm::OKBtnClick()
{
    // When the number-box check fails, the dialog stays open and the item rules are not run.
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    // The rules are told whether saving is ticked, since item() hands them an empty output path
    // when it is not.
    const auto problem = plot::checkBatchItem(item(), SaveCB->isChecked());
    if (!problem) {
        accept();
        return;
    }
    // A scale problem without a message only beeps, and one with a message warns; either way focus
    // goes to the scale box.
    if (problem->field == plot::BatchItemField::Scale) {
        if (problem->message.isEmpty())
            platform::prompter().beep();
        else
            platform::prompter().warning(problem->message);
        ScaleRE->setFocus();
        return;
    }
    // Every other problem warns; only depth problems move focus, to the top depth box.
    platform::prompter().warning(problem->message);
    if (problem->field == plot::BatchItemField::Depths)
        TopRE->setFocus();
}

// item is left untouched on Cancel.
bool RunBatchEditor(plot::TBatchObj& item, QWidget* parent)
{
    TBatEditFrm dlg(parent);
    dlg.setItem(item);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    item = dlg.item();
    return true;
}

}  // namespace plot
