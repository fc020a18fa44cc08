/*
 * Edits a viewer::PrintScaling for one TSY file and prints the file, either to the system printer
 * or, when there is none, to a PDF file. resetValues computes the values from the file's extents
 * and the current page at the first showing and after Configure. fillEdits writes them into the
 * edits with m_filling set. Each edit handler then updates m_scaling, places the diagram again,
 * and calls refresh_screen to retitle the groups and repaint the preview. Whether a printer
 * exists, the print dialog and the PDF file name all go through the three std::function members.
 * done stores the black-and-white choice and the unit in the general options.
 */
#include "viewer/ui/tprinterscalingform.h"

#include "viewer/options/tgeneraloptions.h"
#include "viewer/printing/pagedbanddevice.h"
#include "viewer/ui/scalingpreview.h"
#include "viewer/ui/viewerprinter.h"

#include "graphics/g_object.h"
#include "kit/numbertext.h"
#include "kit/ui/trealedit.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "platform/savename.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace viewer {

namespace {

// Indexed by unit item; the index is also each radio button's id in the button group.
const char* const UnitItems[viewer::PrintUnitCount] = {"inches", "feet", "centimeters", "meters"};

}  // namespace

TPrinterScalingForm::TPrinterScalingForm(const QString& fileName, bool bestFit, QWidget* parent)
    : QDialog(parent), m_fileName(fileName), m_bestFit(bestFit)
{
    setWindowTitle(QStringLiteral("Printer Scaling Options"));
    resize(566, 430);
    // An empty printerAvailable counts as no printer wherever it is tested.
    printerAvailable = [] { return viewer::SystemHasPrinter(); };
    // Reports true only when the user accepts the printer dialog.
    runPrintDialog = [this](QPrinter& p) { return QPrintDialog(&p, this).exec() == QDialog::Accepted; };
    // An empty optional from this chooser ends printing before anything is printed.
    choosePdfFile = [] {
        return platform::askSaveName(QStringLiteral("Print to PDF File"),
                                     QStringLiteral("PDF (*.pdf)|*.pdf|All files (*.*)|*.*"), QStringLiteral("pdf"));
    };

    auto* top = new QGridLayout;

    MarginsGb = new QGroupBox(QStringLiteral("Margins (inches)"), this);
    auto* margins = new QGridLayout(MarginsGb);
    LeftMargin = new kit::TRealEdit(MarginsGb);
    RightMargin = new kit::TRealEdit(MarginsGb);
    TopMargin = new kit::TRealEdit(MarginsGb);
    LowerMargin = new kit::TRealEdit(MarginsGb);
    margins->addWidget(new QLabel(QStringLiteral("Top"), MarginsGb), 0, 1);
    margins->addWidget(TopMargin, 1, 1);
    margins->addWidget(new QLabel(QStringLiteral("Left"), MarginsGb), 2, 0);
    margins->addWidget(LeftMargin, 3, 0);
    margins->addWidget(new QLabel(QStringLiteral("Right"), MarginsGb), 2, 2);
    margins->addWidget(RightMargin, 3, 2);
    margins->addWidget(new QLabel(QStringLiteral("Bottom"), MarginsGb), 4, 1);
    margins->addWidget(LowerMargin, 5, 1);
    top->addWidget(MarginsGb, 0, 0);

    ScaleGroupBox = new QGroupBox(QStringLiteral("Scales"), this);
    auto* scales = new QVBoxLayout(ScaleGroupBox);
    XscaleGroupBox = new QGroupBox(QStringLiteral("Horizontal (X) Scale"), ScaleGroupBox);
    auto* xl = new QHBoxLayout(XscaleGroupBox);
    HorScaleUnitLbl = new QLabel(QStringLiteral("1 inch = "), XscaleGroupBox);
    XScale = new kit::TRealEdit(XscaleGroupBox);
    xl->addWidget(HorScaleUnitLbl);
    xl->addWidget(XScale);
    xl->addWidget(new QLabel(QStringLiteral("units."), XscaleGroupBox));
    YscaleGroupBox = new QGroupBox(QStringLiteral("Vertical (Y) Scale"), ScaleGroupBox);
    auto* yl = new QHBoxLayout(YscaleGroupBox);
    VerScaleUnitLbl = new QLabel(QStringLiteral("1 inch = "), YscaleGroupBox);
    YScale = new kit::TRealEdit(YscaleGroupBox);
    yl->addWidget(VerScaleUnitLbl);
    yl->addWidget(YScale);
    yl->addWidget(new QLabel(QStringLiteral("units."), YscaleGroupBox));
    scales->addWidget(XscaleGroupBox);
    scales->addWidget(YscaleGroupBox);
    top->addWidget(ScaleGroupBox, 1, 0);

    auto* options = new QGroupBox(QStringLiteral("Scaling Options"), this);
    auto* ol = new QVBoxLayout(options);
    EqualScalesButton = new QCheckBox(QStringLiteral("Horizontal Scale = Vertical Scale"), options);
    auto* fill = new QPushButton(QStringLiteral("&Fill Page"), options);
    auto* center = new QPushButton(QStringLiteral("&Center"), options);
    ol->addWidget(EqualScalesButton);
    ol->addWidget(fill);
    ol->addWidget(center);
    top->addWidget(options, 2, 0);

    auto* units = new QGroupBox(QStringLiteral("Units"), this);
    auto* ul = new QVBoxLayout(units);
    auto* unitGroup = new QButtonGroup(this);
    for (int i = 0; i < viewer::PrintUnitCount; ++i) {
        UnitsRgp[i] = new QRadioButton(QString::fromLatin1(UnitItems[i]), units);
        unitGroup->addButton(UnitsRgp[i], i);
        ul->addWidget(UnitsRgp[i]);
    }
    top->addWidget(units, 2, 1);

    auto* misc = new QGroupBox(QStringLiteral("Miscellaneous"), this);
    auto* ml = new QVBoxLayout(misc);
    ConvertToBW = new QCheckBox(QStringLiteral("Convert graphics to black && white."), misc);
    ConvertToBW->setToolTip(
        QStringLiteral("Switches non-white entities to black.  Also ignores polygons that are filled in with solid colors."));
    ml->addWidget(ConvertToBW);
    top->addWidget(misc, 3, 0, 1, 2);

    auto* preview = new QGroupBox(QStringLiteral("Layout Preview"), this);
    auto* pl = new QVBoxLayout(preview);
    // refresh_screen repaints this preview after each change to the values.
    PageCartoon = new ScalingPreview(m_scaling, preview);
    pl->addWidget(PageCartoon, 1);
    auto* legend = new QLabel(QStringLiteral("<span style=\"color:white;background:white;border:1px solid red\">"
                                             "&nbsp;&nbsp;&nbsp;</span> = Page &nbsp; "
                                             "<span style=\"background:blue\">&nbsp;&nbsp;&nbsp;</span> = Diagram"),
                              preview);
    pl->addWidget(legend);
    top->addWidget(preview, 0, 1, 2, 1);

    auto* buttons = new QHBoxLayout;
    ConfigurePrinterButton = new QPushButton(QStringLiteral("&Configure"), this);
    StartPrintingButton = new QPushButton(QStringLiteral("&Print"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    buttons->addStretch(1);
    for (QPushButton* b : {ConfigurePrinterButton, StartPrintingButton, CancelButton, help})
        buttons->addWidget(b);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);

    // Runs the handler inside platform::runGuarded. Only Fill Page, Center, Configure and Print go
    // through this wrapper; the other signals call their handlers directly.
    auto guardedSlot = [](auto handler) {
        return [handler] {
            platform::runGuarded([&] {
                handler();
                return true;
            });
        };
    };
    connect(fill, &QPushButton::clicked, this, guardedSlot([this] { FillPageButtonClick(); }));
    connect(center, &QPushButton::clicked, this, guardedSlot([this] { CenterButtonClick(); }));
    connect(EqualScalesButton, &QCheckBox::clicked, this, [this] { EqualScalesButtonClick(); });
    // The id is the one given to addButton, which is the index into UnitItems.
    connect(unitGroup, &QButtonGroup::idClicked, this, [this](int id) { UnitsRgpClick(id); });
    // textEdited is emitted for the user's typing only, not for text set by code.
    connect(XScale, &QLineEdit::textEdited, this, [this] { XscaleChange(); });
    connect(YScale, &QLineEdit::textEdited, this, [this] { YscaleChange(); });
    connect(LeftMargin, &QLineEdit::textEdited, this, [this] { change_left_margin(); });
    connect(RightMargin, &QLineEdit::textEdited, this, [this] { change_right_margin(); });
    connect(TopMargin, &QLineEdit::textEdited, this, [this] { change_top_margin(); });
    connect(LowerMargin, &QLineEdit::textEdited, this, [this] { LowerMarginChange(); });
    connect(ConfigurePrinterButton, &QPushButton::clicked, this, guardedSlot([this] { ConfigurePrinterButtonClick(); }));
    connect(StartPrintingButton, &QPushButton::clicked, this, guardedSlot([this] { StartPrintingButtonClick(); }));
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(help, &QPushButton::clicked, this, [] {
        platform::prompter().information(
            QStringLiteral("No help file is installed with this program (VISTREL.HLP, topic 20)."));
    });

    // The choices remembered from the last printing.
    const viewer::TGeneralOptions& o = viewer::GeneralOptions();
    ConvertToBW->setChecked(o.printBlackWhite != 0);
    // A stored unit item outside 0 to PrintUnitCount-1 falls back to 0, the first unit (inches).
    // For example, a stored 7 becomes 0.
    const int item = o.printUnitsItem >= 0 && o.printUnitsItem < viewer::PrintUnitCount ? o.printUnitsItem : 0;
    m_scaling.unitItem = item;
    UnitsRgp[item]->setChecked(true);
}

TPrinterScalingForm::~TPrinterScalingForm() = default;

void TPrinterScalingForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every showing; FormActivate's m_activated flag keeps all but the first from
    // resetting the values.
    FormActivate();
}

void TPrinterScalingForm::FormActivate()
{
    // Every activation would otherwise throw away what the user typed.
    if (m_activated)
        return;
    m_activated = true;
    platform::runGuarded([this] {
        resetValues();
        return true;
    });
}

viewer::PrinterPage TPrinterScalingForm::currentPage()
{
    // With a printer the page is measured from the viewer's printer; otherwise it is the page set
    // for PDF output.
    if (printerAvailable && printerAvailable())
        return platform::measurePrinter(viewer::ViewerPrinter());
    return viewer::pdfPage(viewer::ViewerPdfPage());
}

void TPrinterScalingForm::resetValues()
{
    // If the file cannot be opened, the extents keep DrawingExtents' defaults.
    viewer::DrawingExtents e;
    {
        // The inner scope closes and destroys the graphics object before the scaling is computed.
        gfx::g_object g;
        g.FileName = m_fileName;
        g.OpenRead();
        if (g.IsOpen()) {
            e.xMin = g.Xmin;
            e.xMax = g.Xmax;
            e.yMin = g.Ymin;
            e.yMax = g.Ymax;
            g.Close();
        }
    }
    // The reset replaces every scale and margin, including any the user had typed.
    m_scaling.reset(e, currentPage(), m_bestFit);
    EqualScalesButton->setChecked(m_scaling.equalScales);
    fillEdits();
    refresh_screen();
}

void TPrinterScalingForm::fillEdits()
{
    // m_filling stays set across all six writes, so the edit handlers ignore them.
    m_filling = true;
    // Scales and margins are shown in the currently chosen unit.
    XScale->setNumericValue(m_scaling.shownScale(m_scaling.xScale));
    YScale->setNumericValue(m_scaling.shownScale(m_scaling.yScale));
    LeftMargin->setNumericValue(m_scaling.shownLength(m_scaling.leftMargin));
    RightMargin->setNumericValue(m_scaling.shownLength(m_scaling.rightMargin));
    TopMargin->setNumericValue(m_scaling.shownLength(m_scaling.topMargin));
    LowerMargin->setNumericValue(m_scaling.shownLength(m_scaling.bottomMargin));
    m_filling = false;
}

void TPrinterScalingForm::refresh_screen()
{
    const viewer::PrintUnit& u = m_scaling.unit();
    // With equal scales there is one untitled X box under the title "Scale", and the Y box is
    // hidden.
    if (m_scaling.equalScales) {
        ScaleGroupBox->setTitle(QStringLiteral("Scale"));
        XscaleGroupBox->setTitle(QString());
        YscaleGroupBox->hide();
    } else {
        ScaleGroupBox->setTitle(QStringLiteral("Scales"));
        XscaleGroupBox->setTitle(QStringLiteral("Horizontal (X) Scale"));
        YscaleGroupBox->show();
    }
    HorScaleUnitLbl->setText(QStringLiteral("1 %1 =").arg(u.singular));
    VerScaleUnitLbl->setText(QStringLiteral("1 %1 =").arg(u.singular));
    // The margin group's title names the chosen unit in the plural.
    MarginsGb->setTitle(QStringLiteral("Margins (%1)").arg(u.plural));
    PageCartoon->update();
}

std::optional<double> TPrinterScalingForm::editValue(const kit::TRealEdit* edit)
{
    bool ok = false;
    double v = 0.0;
    // TextToReal may throw; a throw and a failed parse both yield an empty optional.
    try {
        v = kit::TextToReal(edit->text(), &ok);
    } catch (...) {
        return std::nullopt;  // beyond what a six-byte real holds
    }
    if (!ok)
        return std::nullopt;
    return v;
}

void TPrinterScalingForm::FillPageButtonClick()
{
    // Filling the page changes the scales and margins, so the edits are rewritten before
    // redrawing.
    m_scaling.fillPage();
    fillEdits();
    refresh_screen();
}

void TPrinterScalingForm::CenterButtonClick()
{
    // Unlike Fill Page, this does not rewrite the edits.
    m_scaling.center();
    refresh_screen();
}

void TPrinterScalingForm::UnitsRgpClick(int item)
{
    // Ids outside the unit range are ignored.
    if (item < 0 || item >= viewer::PrintUnitCount)
        return;
    m_scaling.unitItem = item;
    UnitsRgp[item]->setChecked(true);
    // The same stored values are shown again, converted into the new unit.
    fillEdits();
    refresh_screen();
}

void TPrinterScalingForm::EqualScalesButtonClick()
{
    // When equal scales is turned on, the Y edit is given the X text, with m_filling set so the Y
    // handler does not react.
    m_scaling.setEqualScales(EqualScalesButton->isChecked());
    if (m_scaling.equalScales) {
        m_filling = true;
        YScale->setText(XScale->text());
        m_filling = false;
    }
    m_scaling.placeByMargins();
    refresh_screen();
}

void TPrinterScalingForm::XscaleChange()
{
    if (m_filling)
        return;
    // Text that does not parse leaves the scale unchanged, but the diagram is still placed again
    // and the view redrawn.
    if (const std::optional<double> v = editValue(XScale)) {
        m_scaling.setShownXScale(*v);
        // With equal scales, the Y edit follows the X text.
        if (m_scaling.equalScales) {
            m_filling = true;
            YScale->setText(XScale->text());
            m_filling = false;
        }
    }
    m_scaling.placeByMargins();
    refresh_screen();
}

void TPrinterScalingForm::YscaleChange()
{
    if (m_filling)
        return;
    if (const std::optional<double> v = editValue(YScale))
        m_scaling.setShownYScale(*v);
    m_scaling.placeByMargins();
    refresh_screen();
}

namespace {

// Margins beyond the page would place the diagram off the paper.
bool sensibleMargin(double inches)
{
    return inches >= 0.0 && inches < 1e6;
}

}  // namespace

void TPrinterScalingForm::changeMargin(const kit::TRealEdit* edit, double& margin)
{
    if (m_filling)
        return;
    // The typed value is converted from the shown unit back to the stored length and must lie in 0
    // up to but not including 1e6. A value of -1, for example, is rejected and the margin stays as
    // it was.
    if (const std::optional<double> v = editValue(edit); v && sensibleMargin(m_scaling.lengthFromShown(*v)))
        margin = m_scaling.lengthFromShown(*v);
    m_scaling.placeByMargins();
    refresh_screen();
}

void TPrinterScalingForm::change_left_margin()
{
    changeMargin(LeftMargin, m_scaling.leftMargin);
}

void TPrinterScalingForm::change_right_margin()
{
    changeMargin(RightMargin, m_scaling.rightMargin);
}

void TPrinterScalingForm::change_top_margin()
{
    changeMargin(TopMargin, m_scaling.topMargin);
}

void TPrinterScalingForm::LowerMarginChange()
{
    changeMargin(LowerMargin, m_scaling.bottomMargin);
}

void TPrinterScalingForm::ConfigurePrinterButtonClick()
{
    // Without a printer the paper of the PDF files is chosen instead.
    if (!(printerAvailable && printerAvailable())) {
        // A new paper choice, printer or PDF, recomputes every value from the new page.
        if (viewer::ChooseViewerPdfPage())
            resetValues();
        return;
    }
    if (runPrintDialog && runPrintDialog(viewer::ViewerPrinter()))
        resetValues();
}

void TPrinterScalingForm::StartPrintingButtonClick()
{
    // The form's number boxes are checked first; a false result stops printing before anything
    // else.
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    const long long pages = m_scaling.pageCount();
    // A negative count signals more pages than MaxScaledPages.
    if (pages < 0) {
        platform::prompter().warning(QStringLiteral("At the current scale this graphic requires more than %1 pages.")
                                         .arg(kit::IntToStrSep(viewer::MaxScaledPages)));
        return;
    }
    // A single page prints without asking; more than one page needs an OK to the page question.
    if (pages > 1
        && platform::prompter().ask(m_scaling.pagesQuestion(), platform::Buttons::OkCancel, QString(),
                                    platform::MessageKind::Information)
            != platform::Answer::Ok)
        return;
    // The job is built before the PDF file name is asked for.
    const viewer::ScaledPrintJob job = viewer::scaledPrintJob(m_fileName, m_scaling, ConvertToBW->isChecked());
    const bool toPrinter = printerAvailable && printerAvailable();
    std::optional<QString> pdf;
    if (!toPrinter) {
        pdf = choosePdfFile ? choosePdfFile() : std::nullopt;
        if (!pdf)
            return;
    }
    platform::prompter().setBusy(true);
    // Idle's destructor clears the busy state on every way out of this scope, thrown exceptions
    // included.
    struct Idle {
        ~Idle() { platform::prompter().setBusy(false); }
    } idle;
    if (toPrinter) {
        QPrinter& p = viewer::ViewerPrinter();
        p.setDocName(QStringLiteral("Vistrel"));
        viewer::PagedBandDevice device(p);
        viewer::printBanded(device, job);
    } else {
        viewer::printScaledToPdf(*pdf, job, viewer::ViewerPdfPage());
    }
    // The form closes only after the output has been sent.
    accept();
}

void TPrinterScalingForm::CancelButtonClick()
{
    reject();
}

// done runs for both accept and reject, so the black-and-white and unit choices are saved either
// way.
void TPrinterScalingForm::done(int result)
{
    viewer::TGeneralOptions& o = viewer::GeneralOptions();
    o.printBlackWhite = ConvertToBW->isChecked() ? 1 : 0;
    o.printUnitsItem = std::int16_t(m_scaling.unitItem);
    QDialog::done(result);
}

// Construction alone computes nothing; the values are filled when exec first shows the form.
void ShowPrinterScaling(const QString& fileName, bool bestFit, QWidget* parent)
{
    TPrinterScalingForm form(fileName, bestFit, parent);
    form.exec();
}

}  // namespace viewer
