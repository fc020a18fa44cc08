/*
 * Implements the DLG import dialog, which reads and writes its settings directly in the
 * program-wide GeneralOptions rather than in a copy. UpdateControls pushes the checkbox, the line
 * combo and m_color into those options and refreshes the shown table name. Handlers that change a
 * control call it, and runConversion calls it again before building DlgImportSettings. The
 * map-information button runs the conversion in report mode and shows the report. OK runs it in
 * drawing mode into OutputName and accepts; on failure it removes that file and rejects. The
 * colour picker, table editor and text viewer are std::function members.
 */
#include "viewer/ui/tdlgform.h"

#include "viewer/import/tdlg_to_quarvex_object.h"
#include "viewer/options/tgeneraloptions.h"
#include "viewer/ui/colorchoice.h"
#include "viewer/ui/tdlgattrfrm.h"

#include "kit/programdirs.h"
#include "kit/ui/ttextviewdialog.h"
#include "platform/codepage.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewer {

namespace {

QString tablePath()
{
    // The option holds the table path as Windows-1252 text, so it is converted on every read.
    return platform::fromWindows1252(viewer::GeneralOptions().dlgAttributeTable);
}

}  // namespace

TDlgForm::TDlgForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("DLG"));
    auto* undefined = new QGroupBox(QStringLiteral("Undefined Entities"), this);
    PlotUndefinedEntities = new QCheckBox(QStringLiteral("&Plot undefined entities."), undefined);
    PlotUndefinedEntities->setToolTip(
        QStringLiteral("If unchecked, entities that are not defined within the attribute table will not be plotted."));
    DefaultPropertiesGroup = new QGroupBox(QStringLiteral("Default Properties"), undefined);
    DefaultColor = new QPushButton(DefaultPropertiesGroup);
    DefaultColor->setToolTip(QStringLiteral(":Click here to change the default line color."));
    DefaultColor->setFixedSize(40, 22);
    DefaultLine = new QComboBox(DefaultPropertiesGroup);
    DefaultLine->addItems({QStringLiteral("Thin line"), QStringLiteral("Medium Line"), QStringLiteral("Thick Line")});
    DefaultLine->setToolTip(QStringLiteral("Line style for undefined lines."));
    auto* defaults = new QHBoxLayout(DefaultPropertiesGroup);
    defaults->addWidget(DefaultColor);
    defaults->addWidget(DefaultLine);
    auto* undefinedLayout = new QVBoxLayout(undefined);
    undefinedLayout->addWidget(PlotUndefinedEntities);
    undefinedLayout->addWidget(DefaultPropertiesGroup);

    auto* table = new QGroupBox(QStringLiteral("Attribute Table"), this);
    AttributeTableName = new QLineEdit(table);
    AttributeTableName->setReadOnly(true);
    AttributeTableName->setToolTip(QStringLiteral("Line color and style for different entities."));
    AttributeBrowseButton = new QPushButton(QStringLiteral("&Browse"), table);
    AttributeBrowseButton->setToolTip(QStringLiteral("Load a new attribute table."));
    EditAttrbBtn = new QPushButton(QStringLiteral("&Edit"), table);
    EditAttrbBtn->setToolTip(QStringLiteral("Edit he current attribute table."));
    auto* tableLayout = new QGridLayout(table);
    tableLayout->addWidget(AttributeTableName, 0, 0, 1, 3);
    tableLayout->addWidget(AttributeBrowseButton, 1, 1);
    tableLayout->addWidget(EditAttrbBtn, 1, 2);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    DlgSummaryBtn = new QPushButton(QStringLiteral("&Map Information"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DlgSummaryBtn);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(undefined);
    layout->addWidget(table);
    layout->addLayout(buttons);

    pickColor = [this](std::uint32_t& c) { return viewer::ChooseColor(c, this); };
    editTable = [this](const QString& path) { viewer::ShowDlgAttributeEditor(path, this); };
    showTextFile = [this](const QString& path, const QString& title) { kit::ShowTextFile(title, path, this); };

    auto guarded = [this](void (TDlgForm::*handler)()) {
        return [this, handler] {
            platform::runGuarded([&] {
                (this->*handler)();
                return true;
            });
        };
    };
    connect(PlotUndefinedEntities, &QCheckBox::clicked, this, guarded(&TDlgForm::UpdateControls));
    connect(DefaultLine, &QComboBox::activated, this, guarded(&TDlgForm::UpdateControls));
    connect(DefaultColor, &QPushButton::clicked, this, guarded(&TDlgForm::DefaultColorClick));
    connect(AttributeBrowseButton, &QPushButton::clicked, this, guarded(&TDlgForm::AttributeBrowseButtonClick));
    connect(EditAttrbBtn, &QPushButton::clicked, this, guarded(&TDlgForm::EditAttrbBtnClick));
    connect(DlgSummaryBtn, &QPushButton::clicked, this, guarded(&TDlgForm::DlgSummaryBtnClick));
    connect(OkBtn, &QPushButton::clicked, this, guarded(&TDlgForm::OkBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 45)."));
    });

    const viewer::TGeneralOptions& o = viewer::GeneralOptions();
    // Only the low 24 bits of the colour are kept. The combo index is the line width minus one,
    // clamped, so a stored width of 0 shows Thin and 5 shows Thick.
    m_color = o.dlgLineColor & 0xFFFFFFu;
    DefaultLine->setCurrentIndex(std::clamp(int(o.dlgLineWidth) - 1, 0, 2));
    PlotUndefinedEntities->setChecked(o.dlgPlotUndefined != 0);
    showColor();
    // Besides setting the enabled state, this already writes the masked and clamped values back
    // into the options.
    UpdateControls();
}

void TDlgForm::showColor()
{
    // The low byte is red, the next green and the third blue, the same order the attribute table's
    // swatches use.
    const QColor c(int(m_color & 0xFF), int((m_color >> 8) & 0xFF), int((m_color >> 16) & 0xFF));
    DefaultColor->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(c.name()));
}

void TDlgForm::UpdateControls()
{
    const bool plot = PlotUndefinedEntities->isChecked();
    DefaultPropertiesGroup->setEnabled(plot);
    // The group title is greyed through a style sheet as well as by disabling the group.
    DefaultPropertiesGroup->setStyleSheet(plot ? QStringLiteral("QGroupBox { color: black; }")
                                               : QStringLiteral("QGroupBox { color: #808080; }"));
    AttributeTableName->setText(tablePath());
    viewer::TGeneralOptions& o = viewer::GeneralOptions();
    o.dlgPlotUndefined = plot ? 1 : 0;
    o.dlgLineColor = m_color;
    // Combo items 0 to 2 are stored as widths 1 to 3.
    o.dlgLineWidth = DefaultLine->currentIndex() + 1;
}

void TDlgForm::DefaultColorClick()
{
    std::uint32_t c = m_color;
    if (pickColor && pickColor(c)) {
        // The new colour reaches the options at once through UpdateControls, and stays there even
        // if the dialog is later cancelled.
        m_color = c & 0xFFFFFFu;
        showColor();
        UpdateControls();
    }
}

void TDlgForm::AttributeBrowseButtonClick()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open attribute table ...");
    req.initialName = QStringLiteral("*.atd");
    req.initialDir = kit::ProgramDir();
    req.filter = QStringLiteral("Tab Delimited (*.atd)|*.atd|All (*.*)|*.*");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    if (!chosen || chosen->isEmpty())
        return;
    // The path is stored as Windows-1252 text cut to 255 characters; UpdateControls then shows it
    // converted back.
    viewer::GeneralOptions().dlgAttributeTable = platform::toWindows1252(*chosen).left(255);
    UpdateControls();
}

void TDlgForm::EditAttrbBtnClick()
{
    // Edits the path shown in the read-only box, which UpdateControls filled from the options.
    if (editTable)
        editTable(AttributeTableName->text());
}

bool TDlgForm::runConversion(const QString& output, bool report, viewer::DlgReportPlace* place)
{
    // Refreshes the options from the controls so the conversion uses exactly what is on screen.
    UpdateControls();
    const viewer::TGeneralOptions& o = viewer::GeneralOptions();
    viewer::DlgImportSettings s;
    s.plotUndefined = o.dlgPlotUndefined != 0;
    s.color = o.dlgLineColor;
    s.style = o.dlgPenStyle;
    s.width = o.dlgLineWidth;
    s.table = tablePath();
    return viewer::RunDlgConversion(DlgFileName, output,
                                    report ? viewer::DlgOutput::Report : viewer::DlgOutput::Drawing, s, place);
}

void TDlgForm::DlgSummaryBtnClick()
{
    viewer::DlgReportPlace report;
    // A failed report run disables OK for the rest of the dialog, leaving Cancel as the way out.
    if (!runConversion(viewer::DlgReportPath(), true, &report)) {
        OkBtn->setEnabled(false);
        return;
    }
    if (showTextFile)
        showTextFile(report.file, QStringLiteral("Map Information (DLG.REP)"));
    // The viewer has read it on showing, and Save As saves what it shows.
    if (report.temporary)
        QFile::remove(report.file);
}

void TDlgForm::OkBtnClick()
{
    if (runConversion(OutputName, false)) {
        accept();
        return;
    }
    // On failure the output file is deleted before rejecting, so a Rejected result leaves no
    // partial drawing behind.
    QFile::remove(OutputName);
    reject();
}

}  // namespace viewer
