/*
 * Runs the main viewer window, which shows one TSY drawing held in m_view and converts, exports,
 * imports and annotates it. A full redraw goes through showFile: readExtents, scaling to the image
 * size by best fit or stretch, then drawView, which hands the picture to Image1; m_view.Drawn then
 * decides in updateEnabledStates which actions work. Conversions write a new temporary file that
 * showResult opens in another window, or removes when nothing was written. An import into an empty
 * window is shown here as m_temporaryFile, which confirmTemporary offers to save before it is
 * replaced or the window closes.
 */
#include "viewer/ui/tvistrelform.h"

#include "viewer/convert/borderannotation.h"
#include "viewer/ui/tannotationform.h"
#include "viewer/ui/tlegendfrm.h"

#include "viewer/exchange/graphicexchange.h"
#include "viewer/exchange/twmf_object.h"
#include "viewer/options/tgeneraloptions.h"
#include "viewer/ui/openviewerwindow.h"
#include "viewer/ui/tcliptsyfrm.h"
#include "viewer/ui/tdlgform.h"
#include "viewer/ui/tqlgcompfrm.h"
#include "viewer/ui/tdxfoptsdlg.h"
#include "viewer/ui/tfitcoordsdlg.h"
#include "viewer/ui/tprinterscalingform.h"
#include "viewer/ui/treescalefrm.h"
#include "viewer/ui/tutm2lldlg.h"
#include "viewer/ui/twmfoptsdlg.h"
#include "viewer/ui/viewerhints.h"
#include "viewer/ui/viewerprinter.h"
#include "viewer/ui/vistrelimage.h"

#include "kit/appsettings.h"
#include "kit/fileutil.h"
#include "kit/numbertext.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "kit/status.h"
#include "platform/codecs/bmpio.h"
#include "platform/exceptionreport.h"
#include "platform/filenames.h"
#include "platform/fonts.h"
#include "platform/prompter.h"
#include "platform/savename.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>

namespace viewer {

namespace {

const QString UntitledCaption = QStringLiteral("Vistrel - (Untitled)");
// Each filter lists a description and its pattern alternately, separated by '|'.
const QString TsyFilter = QStringLiteral("Quarvex (*.tsy)|*.tsy|All files (*.*)|*.*");
const QString SaveTsyFilter = QStringLiteral("Quarvex Utilities (*.tsy)|*.tsy|All files (*.*)|*.*");
const QString DxfFilter = QStringLiteral("DXF (*.dxf)|*.dxf|All files (*.*)|*.*");
const QString WmfFilter = QStringLiteral("Windows metafile (*.wmf)|*.wmf|All files (*.*)|*.*");
const QString BmpFilter = QStringLiteral("Windows bitmap (*.bmp)|*.bmp|All files (*.*)|*.*");
const QString NoFileMessage = QStringLiteral("No Vistrel file has been loaded.");

// Handlers run guarded: a failure is shown and never crosses the event loop.
void guarded(const std::function<void()>& work)
{
    // The work's own outcome is not passed on; the wrapper always returns true, so guarded adds
    // only the exception report.
    platform::runGuarded([&] {
        work();
        return true;
    });
}

QString helpFileName()
{
    // Only the executable's file name is uppercased and tested, so any letter case matches; that
    // program gets a bare help name, any other a name in the program folder. The name appears only
    // in the message text.
    if (QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper().contains(QStringLiteral("VISTREL32.EXE")))
        return QStringLiteral("vistro98.hlp");
    return kit::ProgramDir() + QStringLiteral("vistrel.hlp");
}

void showHelp(const QString& what)
{
    platform::prompter().information(
        QStringLiteral("No help file is installed with this program (%1, %2).").arg(helpFileName(), what));
}

// Loads the options every viewer window shares, with the first window.
void loadViewerOptions()
{
    // The options are global; the flag keeps a later window from reloading them over changes an
    // earlier window made.
    if (viewer::GeneralOptions().loaded)
        return;
    viewer::LoadGeneralOptions();
}

}  // namespace

TVistrelForm::TVistrelForm(QWidget* parent) : QMainWindow(parent), m_view(platform::screenPixelsPerInch())
{
    loadViewerOptions();
    viewer::InstallViewerHintHandler();
    m_zoomCursor = ZoomCursor();

    // Most menu handlers reach their dialogs and result windows through the hooks assigned below,
    // so replacing a hook changes what a handler asks without changing the handler.
    showPrinterScaling = [this](const QString& file, bool bestFit) { viewer::ShowPrinterScaling(file, bestFit, this); };
    runPrinterSetup = [this] {
        // Without a printer the paper of the PDF files is chosen instead.
        if (!viewer::SystemHasPrinter())
            return viewer::ChooseViewerPdfPage();
        return QPageSetupDialog(&viewer::ViewerPrinter(), this).exec() == QDialog::Accepted;
    };

    chooseRescale = [this](viewer::RescaleChoice& c) { return viewer::ShowRescaleDialog(c, this); };
    chooseFit = [this](double& w, double& n, double& e, double& s) {
        return viewer::ShowFitCoordsDialog(w, n, e, s, this);
    };
    chooseUtm = [this](bool toDegrees, int& m, bool& north) { return viewer::ShowUtmDialog(toDegrees, m, north, this); };
    chooseClip = [this](double& x1, double& y1, double& x2, double& y2) {
        return viewer::ShowClipDialog(x1, y1, x2, y2, this);
    };
    chooseAgl = [this](bool& append, QString& output) { return viewer::ShowAglCompiler(append, output, this); };
    // The DLG import dialog runs modally with both file names preset; acceptance is taken to mean
    // the output was written.
    runDlgImport = [this](const QString& dlgFile, const QString& output) {
        TDlgForm f(this);
        f.DlgFileName = dlgFile;
        f.OutputName = output;
        return f.exec() == QDialog::Accepted;
    };
    chooseLegend = [this](const QString& file, double xmin, double xmax, double ymin, double ymax) {
        return viewer::ShowLegendDialog(file, xmin, xmax, ymin, ymax, this);
    };
    chooseWmfDensity = [this](double& d) { return viewer::ShowWmfOptions(d, this); };
    chooseDxfOptions = [this](viewer::DxfOptions& o) { return viewer::ShowDxfOptions(o, this); };
    // Results open in a new viewer window, not in this one; the two fractions are passed through
    // unchanged.
    openResult = [](const QString& file, bool bestFit, double wf, double hf) {
        viewer::OpenViewerWindow(file, bestFit, wf, hf, true);
    };

    setWindowTitle(UntitledCaption);
    QFont f(platform::substituteFontFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSize(8);
    setFont(f);
    resize(413, 300);

    Image1 = new VistrelImage(this);
    // Mouse positions are rounded to whole pixels before they reach the zoom and readout handlers.
    Image1->onMouseDown = [this](QMouseEvent* e) { Image1MouseDown(e->position().toPoint()); };
    Image1->onMouseMove = [this](QMouseEvent* e) { Image1MouseMove(e->position().toPoint()); };
    Image1->onMouseUp = [this](QMouseEvent* e) { Image1MouseUp(e->position().toPoint()); };
    setCentralWidget(Image1);
    buildMenusAndToolBar();
    // All actions exist by now and nothing is drawn yet, so this disables every action that needs
    // a drawing.
    updateEnabledStates();
}

TVistrelForm::~TVistrelForm() = default;

void TVistrelForm::buildMenusAndToolBar()
{
    // Each action is owned by the window and connected through a pointer to member; a null handler
    // leaves the action unconnected.
    auto action = [this](const QString& text, void (TVistrelForm::*handler)()) {
        auto* a = new QAction(text, this);
        if (handler)
            connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };

    // Tool bar, left to right; the readout follows the print button.
    OpenFileButton = action(QStringLiteral("Open"), &TVistrelForm::OpenOptionClick);
    OpenFileButton->setToolTip(QStringLiteral("Open and plot graphic file."));
    FitToWindowButton = action(QStringLiteral("Stretch"), &TVistrelForm::FitToWindowOptionClick);
    FitToWindowButton->setToolTip(QStringLiteral(
        "Stretch: Independently enlarge and/or reduce horizontal and vertical scales such that the diagram fills "
        "the entire window.  Note: This may produce distorted symbols (e.g. circles become ellipses).."));
    BestFitButton = action(QStringLiteral("Best Fit"), &TVistrelForm::BestFit1Click);
    BestFitButton->setToolTip(QStringLiteral("Best fit in window."));
    ZoomButton = action(QStringLiteral("Zoom"), &TVistrelForm::Zoom1Click);
    ZoomButton->setToolTip(QStringLiteral("Zoom in."));
    // The button's checked state mirrors m_zoomMode; Zoom1Click and endZoomMode set it explicitly
    // because a checkable action toggles itself before its handler runs.
    ZoomButton->setCheckable(true);
    ZoomOutButton = action(QStringLiteral("Zoom Out"), &TVistrelForm::ZoomOutButtonClick);
    ZoomOutButton->setToolTip(QStringLiteral("Zoom out."));
    PrintButton = action(QStringLiteral("Print"), &TVistrelForm::PrintOptionClick);
    PrintButton->setToolTip(QStringLiteral("Print diagram."));
    Panel1 = addToolBar(QStringLiteral("Tools"));
    Panel1->setMovable(false);
    Panel1->setFixedHeight(28);
    for (QAction* a : {OpenFileButton, FitToWindowButton, BestFitButton, ZoomButton, ZoomOutButton, PrintButton})
        Panel1->addAction(a);
    CoordinateLabel = new QLabel(this);
    CoordinateLabel->setContentsMargins(5, 0, 0, 0);
    // The readout sits in the tool bar after Print, and Image1MouseMove writes into it.
    Panel1->addWidget(CoordinateLabel);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    OpenOption = action(QStringLiteral("&Open"), &TVistrelForm::OpenOptionClick);
    OpenOption->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveAsOption = action(QStringLiteral("Save &As..."), &TVistrelForm::SaveAsOptionClick);
    PrintSetupOption = action(QStringLiteral("P&rint Setup ..."), &TVistrelForm::PrintSetupOptionClick);
    PrintOption = action(QStringLiteral("&Print"), &TVistrelForm::PrintOptionClick);
    PrintOption->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addActions({OpenOption, SaveAsOption, PrintSetupOption, PrintOption});
    // The converters of the export and import items plug in here; until
    // one is built its item stays disabled.
    QMenu* exportMenu = file->addMenu(QStringLiteral("&Export"));
    DXF1 = action(QStringLiteral("&DXF..."), &TVistrelForm::DXF1Click);
    WMF1 = action(QStringLiteral("&WMF..."), &TVistrelForm::WMF1Click);
    BMP1 = action(QStringLiteral("&BMP..."), &TVistrelForm::BMP1Click);
    exportMenu->addActions({DXF1, WMF1, BMP1});
    QMenu* importMenu = file->addMenu(QStringLiteral("&Import"));
    OpenDXF1 = action(QStringLiteral("&DXF..."), &TVistrelForm::OpenDXF1Click);
    OpenDLG1 = action(QStringLiteral("D&LG..."), &TVistrelForm::OpenDLG1Click);
    QGL1 = action(QStringLiteral("&AGL..."), &TVistrelForm::QGLCompileClick);
    importMenu->addActions({OpenDXF1, OpenDLG1, QGL1});
    file->addSeparator();
    ExitOption = action(QStringLiteral("E&xit"), &TVistrelForm::ExitOptionClick);
    file->addAction(ExitOption);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    Copy1 = action(QStringLiteral("&Copy"), &TVistrelForm::Copy1Click);
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    edit->addAction(Copy1);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    FitToWindowOption = action(QStringLiteral("&Stretch"), &TVistrelForm::FitToWindowOptionClick);
    BestFit1 = action(QStringLiteral("&Best Fit"), &TVistrelForm::BestFit1Click);
    Zoom1 = action(QStringLiteral("&Zoom In"), &TVistrelForm::Zoom1Click);
    ZoomOut1 = action(QStringLiteral("Zoom &Out"), &TVistrelForm::ZoomOutButtonClick);
    viewMenu->addActions({FitToWindowOption, BestFit1, Zoom1, ZoomOut1});

    QMenu* utilities = menuBar()->addMenu(QStringLiteral("&Utilities"));
    Annotate1 = action(QStringLiteral("&Annotate..."), &TVistrelForm::Annotate1Click);
    Legend1 = action(QStringLiteral("&Legend..."), &TVistrelForm::Legend1Click);
    Append1 = action(QStringLiteral("A&ppend..."), &TVistrelForm::Append1Click);
    utilities->addActions({Annotate1, Legend1, Append1});
    QMenu* rescale = utilities->addMenu(QStringLiteral("&Rescale"));
    RescaleShift1 = action(QStringLiteral("by &Scale + new origin..."), &TVistrelForm::RescaleShift1Click);
    NewCoordinates1 = action(QStringLiteral("by &New coordinates..."), &TVistrelForm::NewCoordinates1Click);
    rescale->addActions({RescaleShift1, NewCoordinates1});
    Clip1 = action(QStringLiteral("&Clip..."), &TVistrelForm::Clip1Click);
    DegreestoUTM1 = action(QStringLiteral("&Degrees to UTM..."), &TVistrelForm::DegreestoUTM1Click);
    UTMtoDegrees1 = action(QStringLiteral("&UTM to Degrees..."), &TVistrelForm::UTMtoDegrees1Click);
    utilities->addActions({Clip1, DegreestoUTM1, UTMtoDegrees1});

    // Kept from the window's design, hidden and without commands.
    Window1 = menuBar()->addMenu(QStringLiteral("&Window"));
    Window1->addAction(QStringLiteral("New &Spreadsheet"))->setVisible(false);
    Window1->menuAction()->setVisible(false);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(action(QStringLiteral("&Contents"), &TVistrelForm::Contents1Click));
    help->addAction(action(QStringLiteral("&Search for help on ..."), &TVistrelForm::Searchforhelpon1Click));
    help->addAction(action(QStringLiteral("&How to use Help"), &TVistrelForm::HowtouseHelp1Click));
}

// Only actions that need a drawing are listed; Open, Print Setup, the imports, Exit and Help stay
// usable so an empty window can still load something.
void TVistrelForm::updateEnabledStates()
{
    const bool drawn = m_view.Drawn;
    for (QAction* a : {SaveAsOption, PrintOption, PrintButton, DXF1, WMF1, BMP1, Copy1, FitToWindowOption, FitToWindowButton,
                       BestFit1, BestFitButton, Zoom1, ZoomButton, ZoomOut1, ZoomOutButton, Annotate1, Legend1, Append1, RescaleShift1,
                       NewCoordinates1, Clip1, DegreestoUTM1, UTMtoDegrees1})
        a->setEnabled(drawn);
    CoordinateLabel->setEnabled(drawn);
    // Kept from the old program: its viewer-only edition had no DLG import.
    OpenDLG1->setEnabled(!QCoreApplication::applicationFilePath().contains(QStringLiteral("VISTREL")));
}

// The temporary name is taken from the absolute form just stored, so later comparisons with
// m_view.FileName in exportName, confirmTemporary and SaveAsOptionClick match exactly.
void TVistrelForm::setFile(const QString& fileName, bool temporary)
{
    m_view.FileName = platform::absoluteFileName(fileName);
    m_temporaryFile = temporary ? m_view.FileName : QString();
}

QSize TVistrelForm::imageSize() const
{
    return Image1->size();
}

void TVistrelForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Once the window has its size, so the image has its own.
    if (!m_activated)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TVistrelForm::FormActivate()
{
    // Showing the window again queues FormActivate again; the flag lets only the first run act.
    if (m_activated)
        return;
    m_activated = true;
    // A file set with setFile before the window appeared is drawn now, with the fit mode already
    // held in m_view.
    if (!m_view.FileName.isEmpty() && !m_view.Drawn)
        showFile(m_view.BestFit);
}

void TVistrelForm::clearDrawing()
{
    // Turning Drawn off first lets updateEnabledStates disable every drawing action and the
    // readout.
    m_view.Drawn = false;
    Image1->setImage(QImage());
    CoordinateLabel->clear();
    updateEnabledStates();
}

void TVistrelForm::showDrawing()
{
    Image1->setImage(m_view.image());
    updateEnabledStates();
}

void TVistrelForm::drawView(viewer::DrawOrigin origin)
{
    platform::prompter().setBusy(true);
    // Idle's destructor clears the busy state on every exit: after the catch returns, after
    // showDrawing, or if showDrawing throws.
    struct Idle {
        ~Idle() { platform::prompter().setBusy(false); }
    } idle;
    try {
        m_view.draw(origin);
    } catch (...) {
        // A damaged file: said once, and the window is left empty and usable.
        clearDrawing();
        platform::reportCurrentException();
        return;
    }
    showDrawing();
}

void TVistrelForm::showFile(bool bestFit)
{
    bool read = false;
    // Every full redraw reads the file's extents again before fitting the scale to the image
    // widget's current size.
    guarded([&] { read = m_view.readExtents(); });
    if (!read) {
        // The numbered error has been shown by the reader.
        clearDrawing();
        return;
    }
    const QSize s = imageSize();
    if (bestFit)
        m_view.bestFit(s.width(), s.height());
    else
        m_view.stretchScales(s.width(), s.height());
    // showFile draws from DrawOrigin::FileHeader, while FitToWindowOptionClick and BestFit1Click,
    // which skip readExtents, pass ViewWindow.
    drawView(viewer::DrawOrigin::FileHeader);
}

// Handlers that need a shown file call this first, so an empty name gets a beep and a warning
// instead of a failure further on.
bool TVistrelForm::requireFile()
{
    if (!m_view.FileName.isEmpty())
        return true;
    platform::prompter().beep();
    platform::prompter().warning(NoFileMessage);
    return false;
}

QString TVistrelForm::exportName(const QString& extension) const
{
    // A shown temporary file is offered only the wildcard, "*.dxf" for "dxf", so its generated
    // name is never suggested; otherwise "site.v2.tsy" with "dxf" gives "site.v2.dxf", because
    // completeBaseName drops only the last suffix.
    if (!m_temporaryFile.isEmpty() && m_view.FileName == m_temporaryFile)
        return QStringLiteral("*.") + extension;
    return QFileInfo(m_view.FileName).completeBaseName() + QLatin1Char('.') + extension;
}

bool TVistrelForm::copyShownFile(const QString& target)
{
    // CopyFileTo reports through result, which starts at CopyOk, so a value it leaves untouched
    // counts as success.
    int result = kit::CopyOk;
    platform::prompter().setBusy(true);
    kit::CopyFileTo(m_view.FileName, target, result);
    platform::prompter().setBusy(false);
    if (result == kit::CopyOk)
        return true;
    platform::prompter().error(QStringLiteral("Error copying file.  Error number = ") + kit::IntToStrSep(result));
    return false;
}

void TVistrelForm::dropTemporaryFile()
{
    // With no temporary file this does nothing, so callers may call it in any state.
    if (m_temporaryFile.isEmpty())
        return;
    QFile::remove(m_temporaryFile);
    m_temporaryFile.clear();
}

bool TVistrelForm::confirmTemporary()
{
    // A save prompt comes only when this window still shows its own temporary file and the
    // settings ask for one; true tells the caller to go ahead.
    if (m_temporaryFile.isEmpty() || m_view.FileName != m_temporaryFile || !kit::AppSettings().promptToSave())
        return true;
    const platform::Answer a = platform::prompter().ask(
        QStringLiteral("%1 has not been saved.").arg(windowTitle()) + QStringLiteral("\r\n\r\nDo you want to save?"),
        platform::Buttons::YesNoCancel, QString(), platform::MessageKind::Warning);
    // Cancel stops the caller (Open or closing the window); No lets it go on, and the caller then
    // deletes the temporary file.
    if (a == platform::Answer::Cancel)
        return false;
    if (a != platform::Answer::Yes)
        return true;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Save As"), SaveTsyFilter, QStringLiteral("Tsy"), QStringLiteral("*.Tsy"));
    // Cancelling the Save As dialog, or a failed copy below, also stops the caller, so the unsaved
    // drawing stays on show.
    if (!chosen)
        return false;
    if (!copyShownFile(*chosen))
        return false;
    // The saved copy is now the shown file, so the temporary one is deleted and no longer tracked.
    dropTemporaryFile();
    m_view.FileName = *chosen;
    return true;
}

void TVistrelForm::OpenOptionClick()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = TsyFilter;
    req.initialName = QStringLiteral("*.tsy");
    req.defaultExtension = QStringLiteral("tsy");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    if (!chosen || chosen->isEmpty())
        return;
    // The temporary file shown goes when another file takes its place.
    if (!confirmTemporary())
        return;
    // After confirmTemporary the temporary file has either been saved and dropped already or been
    // refused with No, so removing it here covers both cases.
    dropTemporaryFile();
    // Leaving zoom mode abandons any drag begun on the old drawing, so it cannot zoom the new one.
    endZoomMode();
    m_view.FileName = platform::absoluteFileName(*chosen);
    setWindowTitle(QStringLiteral("Vistrel - ") + m_view.FileName);
    // A file opened from the menu is always shown best fit, whatever mode was in use before.
    showFile(true);
}

void TVistrelForm::SaveAsOptionClick()
{
    if (!requireFile())
        return;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Save As"), SaveTsyFilter, QStringLiteral("Tsy"), QStringLiteral("*.tsy"));
    if (!chosen)
        return;
    // Any shown file can be copied under a new name, not only a temporary one; the copy comes
    // before any state changes, so a failed copy leaves the window as it was.
    if (!copyShownFile(*chosen))
        return;
    // The temporary file has its copy now; nothing else will remove it.
    if (!m_temporaryFile.isEmpty() && m_view.FileName == m_temporaryFile)
        dropTemporaryFile();
    m_view.FileName = *chosen;
    setWindowTitle(*chosen);
}

void TVistrelForm::PrintSetupOptionClick()
{
    if (runPrinterSetup)
        runPrinterSetup();
}

void TVistrelForm::PrintOptionClick()
{
    if (!requireFile())
        return;
    endZoomMode();
    // The printer scaling step gets the shown file and the current fit mode; an exception inside
    // it is reported by guarded.
    guarded([this] { showPrinterScaling(m_view.FileName, m_view.BestFit); });
    m_view.Drawn = true;
    updateEnabledStates();
}

void TVistrelForm::BMP1Click()
{
    if (!requireFile())
        return;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Export BMP"), BmpFilter, QStringLiteral("Bmp"), exportName(QStringLiteral("bmp")));
    if (!chosen)
        return;
    platform::prompter().setBusy(true);
    // The bitmap is the picture on screen, with its current zoom and scale, not a new drawing of
    // the file.
    guarded([&] { platform::writeBmp(*chosen, m_view.image(), 24); });
    platform::prompter().setBusy(false);
}

void TVistrelForm::DXF1Click()
{
    if (!requireFile())
        return;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Export DXF"), DxfFilter, QStringLiteral("Dxf"), exportName(QStringLiteral("dxf")));
    if (!chosen)
        return;
    platform::prompter().setBusy(true);
    guarded([&] {
        // The options start from the saved settings; ExportDxf calls the lambda below when it
        // wants the user's choices.
        viewer::DxfOptions options = viewer::DxfOptions::fromSettings(kit::AppSettings());
        viewer::ExportDxf(m_view.FileName, *chosen, options, [this](viewer::DxfOptions& o) {
            // The busy state is lifted while the options dialog is up and restored before the
            // export resumes; returning false hands the cancellation back to ExportDxf.
            platform::prompter().setBusy(false);
            if (!chooseDxfOptions(o))
                return false;
            // The choices are remembered for the next export.
            o.toSettings(kit::AppSettings());
            // Where they cannot be kept the export goes on with them.
            kit::SaveSettingsOrSay(kit::SaveAppSettings);
            platform::prompter().setBusy(true);
            return true;
        });
    });
    // Any status left by the exporter is hidden, and busy is cleared again here, since a cancelled
    // options dialog returns with busy already off.
    kit::HideStatus();
    platform::prompter().setBusy(false);
}

void TVistrelForm::WMF1Click()
{
    if (!requireFile())
        return;
    // The density dialog comes before the file name, and its answer stays in WmfScale even if the
    // name dialog is then cancelled.
    double density = WmfScale;
    if (!chooseWmfDensity(density))
        return;
    WmfScale = density;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Export WMF"), WmfFilter, QStringLiteral("Wmf"), exportName(QStringLiteral("wmf")));
    if (!chosen)
        return;
    platform::prompter().setBusy(true);
    guarded([&] { viewer::ExportWmf(m_view.FileName, *chosen, WmfScale); });
    kit::HideStatus();
    platform::prompter().setBusy(false);
}

void TVistrelForm::OpenDXF1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Import DXF");
    req.filter = DxfFilter;
    req.initialName = QStringLiteral("*.dxf");
    req.defaultExtension = QStringLiteral("dxf");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    if (!chosen || chosen->isEmpty())
        return;
    // Each import gets a new temporary file; it is removed if the import fails and otherwise
    // becomes a shown or opened file.
    const QString out = kit::MakeTempFileName(QStringLiteral("DXFr"));
    bool imported = false;
    platform::prompter().setBusy(true);
    guarded([&] { imported = viewer::ImportDxf(*chosen, out); });
    platform::prompter().setBusy(false);
    kit::HideStatus();
    if (!imported) {
        QFile::remove(out);
        return;
    }
    // A window that already shows a file keeps it and opens the import in a new window, best fit
    // at 0.7.
    if (!m_view.FileName.isEmpty()) {
        if (openResult)
            openResult(out, true, 0.7, 0.7);
        return;
    }
    // An empty window shows the import itself, as a file of its own.
    setFile(out, true);
    showFile(true);
}

void TVistrelForm::ExitOptionClick()
{
    close();
}

void TVistrelForm::Copy1Click()
{
    // The clipboard gets the picture as shown, not the file; with no picture nothing is copied.
    if (!m_view.Drawn || m_view.image().isNull())
        return;
    QGuiApplication::clipboard()->setImage(m_view.image());
}

void TVistrelForm::FitToWindowOptionClick()
{
    if (!m_view.Drawn)
        return;
    endZoomMode();
    // Clearing BestFit makes later Zoom Out, Print and first showing reuse the stretched mode.
    m_view.BestFit = false;
    m_view.stretchScales(imageSize().width(), imageSize().height());
    drawView(viewer::DrawOrigin::ViewWindow);
}

void TVistrelForm::BestFit1Click()
{
    if (!m_view.Drawn)
        return;
    endZoomMode();
    m_view.bestFit(imageSize().width(), imageSize().height());
    drawView(viewer::DrawOrigin::ViewWindow);
}

void TVistrelForm::Zoom1Click()
{
    // A second click on Zoom leaves zoom mode, so the button toggles.
    if (m_zoomMode) {
        endZoomMode();
        return;
    }
    if (!m_view.Drawn) {
        // Triggering the checkable button has already checked it; with nothing drawn it is
        // unchecked again.
        ZoomButton->setChecked(false);
        return;
    }
    m_zoomMode = true;
    ZoomButton->setChecked(true);
    Image1->setCursor(m_zoomCursor);
}

void TVistrelForm::endZoomMode()
{
    // Leaving zoom mode also abandons any drag in progress, so a later mouse-up does nothing.
    m_zoomMode = false;
    m_dragging = false;
    ZoomButton->setChecked(false);
    Image1->setRubberBand(QRect(), false);
    Image1->unsetCursor();
}

void TVistrelForm::ZoomOutButtonClick()
{
    if (!m_view.Drawn)
        return;
    endZoomMode();
    // Zoom Out reads the file again and fits it whole in the last fit mode, undoing every zoom at
    // once.
    showFile(m_view.BestFit);
}

void TVistrelForm::Image1MouseDown(QPoint p)
{
    if (!m_zoomMode)
        return;
    // A drag starts only in zoom mode, from a rubber band of zero size at the press point.
    m_dragging = true;
    m_zoomStart = m_zoomEnd = p;
    Image1->setRubberBand(QRect(m_zoomStart, m_zoomEnd), true);
}

void TVistrelForm::Image1MouseMove(QPoint p)
{
    // The readout follows the pointer whenever something is drawn and the pointer is inside the
    // image, edges included, in zoom mode or not; outside the image it keeps its last value.
    if (m_view.Drawn && p.x() >= 0 && p.y() >= 0 && p.x() <= Image1->width() && p.y() <= Image1->height()) {
        const QPointF d = m_view.drawingAt(p.x(), p.y());
        CoordinateLabel->setText(viewer::DrawingView::readoutText(d.x(), d.y()));
    }
    if (m_dragging) {
        m_zoomEnd = p;
        Image1->setRubberBand(QRect(m_zoomStart, m_zoomEnd), true);
    }
}

void TVistrelForm::Image1MouseUp(QPoint p)
{
    if (!m_dragging)
        return;
    m_zoomEnd = p;
    // The start is copied before endZoomMode resets the zoom state; zooming then runs with the
    // band and cursor already gone.
    const QPoint start = m_zoomStart;
    endZoomMode();
    platform::prompter().setBusy(true);
    bool zoomed = false;
    try {
        // Only a true result from zoomTo repaints; an exception clears the window and is reported
        // once, as in drawView.
        zoomed = m_view.zoomTo(start, m_zoomEnd);
    } catch (...) {
        platform::prompter().setBusy(false);
        clearDrawing();
        platform::reportCurrentException();
        return;
    }
    platform::prompter().setBusy(false);
    if (zoomed)
        showDrawing();
}

void TVistrelForm::showResult(const QString& output, bool written, bool bestFit, double fraction)
{
    // Any status left by the conversion is hidden first.
    kit::HideStatus();
    if (!written) {
        // Output that was not written is removed at once, so failed conversions leave no temporary
        // files.
        QFile::remove(output);
        return;
    }
    // Written output opens in a new window; without an openResult hook the file is left on disk.
    if (openResult)
        openResult(output, bestFit, fraction, fraction);
}

void TVistrelForm::RescaleShift1Click()
{
    if (!requireFile())
        return;
    // The dialog starts from the remembered choices; the options hold the flags as integers,
    // turned into booleans here and back after the dialog.
    viewer::TGeneralOptions& o = viewer::GeneralOptions();
    viewer::RescaleChoice c;
    c.xActive = o.rescaleXActive != 0;
    c.yActive = o.rescaleYActive != 0;
    c.xOrigin = o.rescaleXOrigin;
    c.xScale = o.rescaleXScale;
    c.yOrigin = o.rescaleYOrigin;
    c.yScale = o.rescaleYScale;
    if (!chooseRescale(c))
        return;
    // The choices are stored before converting, so they are kept even if the conversion then
    // fails.
    o.rescaleXActive = c.xActive;
    o.rescaleYActive = c.yActive;
    o.rescaleXOrigin = c.xOrigin;
    o.rescaleXScale = c.xScale;
    o.rescaleYOrigin = c.yOrigin;
    o.rescaleYScale = c.yScale;
    const QString out = kit::MakeTempFileName(QStringLiteral("resc"));
    bool written = false;
    // Every PlayResult except NotGraphicsFile counts as written, so only that result, or an
    // exception, removes the output in showResult.
    guarded([&] { written = viewer::RescaleGraphic(m_view.FileName, out, c) != gfx::PlayResult::NotGraphicsFile; });
    showResult(out, written);
}

void TVistrelForm::NewCoordinates1Click()
{
    if (!requireFile())
        return;
    // Without extents there is nothing to preset, and the command ends before the dialog.
    const std::optional<viewer::GraphicExtents> e = viewer::graphicExtents(m_view.FileName);
    if (!e)
        return;
    // The dialog starts from the drawing's own bounds, in the west, north, east, south order
    // chooseFit takes.
    double west = e->xmin, north = e->ymax, east = e->xmax, south = e->ymin;
    if (!chooseFit(west, north, east, south))
        return;
    const QString out = kit::MakeTempFileName(QStringLiteral("resc"));
    bool written = false;
    guarded([&] {
        written = viewer::FitGraphic(m_view.FileName, out, west, north, east, south) != gfx::PlayResult::NotGraphicsFile;
    });
    showResult(out, written);
}

void TVistrelForm::UTMtoDegrees1Click()
{
    if (!requireFile())
        return;
    viewer::TGeneralOptions& o = viewer::GeneralOptions();
    int meridian = o.utmCentralMeridian;
    bool northern = o.utmNorthern != 0;
    if (!chooseUtm(true, meridian, northern))
        return;
    // The meridian is stored narrowed to 16 bits and the hemisphere as 1 or 0.
    o.utmCentralMeridian = std::int16_t(meridian);
    o.utmNorthern = northern ? 1 : 0;
    const QString out = kit::MakeTempFileName(QStringLiteral("utll"));
    bool written = false;
    guarded([&] {
        written = viewer::UtmToDegreesGraphic(m_view.FileName, out, meridian, northern) != gfx::PlayResult::NotGraphicsFile;
    });
    showResult(out, written);
}

void TVistrelForm::DegreestoUTM1Click()
{
    if (!requireFile())
        return;
    std::optional<int> preset;
    // The dialog is preset with a meridian taken from the file; if none comes back, or reading
    // throws, no dialog is shown.
    guarded([&] { preset = viewer::middleMeridian(m_view.FileName); });
    if (!preset)
        return;
    int meridian = *preset;
    // Degrees to UTM takes no hemisphere; the dialog hides that group and its answer is not used.
    bool unused = true;
    if (!chooseUtm(false, meridian, unused))
        return;
    const QString out = kit::MakeTempFileName(QStringLiteral("utll"));
    bool written = false;
    guarded([&] {
        written = viewer::DegreesToUtmGraphic(m_view.FileName, out, meridian) != gfx::PlayResult::NotGraphicsFile;
    });
    showResult(out, written);
}

void TVistrelForm::Clip1Click()
{
    if (!requireFile())
        return;
    const std::optional<viewer::GraphicExtents> e = viewer::graphicExtents(m_view.FileName);
    if (!e)
        return;
    double x1 = e->xmin, y1 = e->ymin, x2 = e->xmax, y2 = e->ymax;
    // One output name serves every attempt of the loop below.
    const QString out = kit::MakeTempFileName(QStringLiteral("clip"));
    // The coordinates are passed by reference and kept between attempts, so an invalid window
    // brings the dialog back with the user's last entry after a warning.
    for (;;) {
        if (!chooseClip(x1, y1, x2, y2))
            return;
        // r starts as NotGraphicsFile, so an exception inside ClipGraphic counts as nothing
        // written.
        viewer::ClipResult r = viewer::ClipResult::NotGraphicsFile;
        guarded([&] { r = viewer::ClipGraphic(m_view.FileName, out, x1, y1, x2, y2); });
        if (r == viewer::ClipResult::InvalidWindow) {
            platform::prompter().warning(QString::fromLatin1(viewer::InvalidClippingPoints));
            continue;
        }
        // Clipped and Cancelled both open the output; any other result removes it.
        showResult(out, r == viewer::ClipResult::Clipped || r == viewer::ClipResult::Cancelled);
        return;
    }
}

void TVistrelForm::Annotate1Click()
{
    // The annotation options dialog runs only with a file shown, and cancelling it ends the
    // command.
    if (!requireFile() || !viewer::ShowAnnotationOptions(this))
        return;
    const QString copy = kit::MakeTempFileName(QStringLiteral("ann"));
    bool annotated = false;
    guarded([&] { annotated = viewer::AnnotateToFile(m_view.FileName, copy, kit::AppSettings()); });
    // The annotated copy opens in the current fit mode at 0.7.
    showResult(copy, annotated, m_view.BestFit, 0.7);
}

void TVistrelForm::appendAndShow(const QString& addition, bool removeAddition, bool bestFit, double fraction)
{
    const QString copy = kit::MakeTempFileName(QStringLiteral("apnd"));
    viewer::AppendOutcome o;
    // The preset result means that an exception in AppendToCopy counts as nothing appended.
    o.result = viewer::AppendResult::NotGraphicsFile;
    guarded([&] { o = viewer::AppendToCopy(m_view.FileName, addition, copy); });
    // Temporary additions such as a legend or compiled AGL output are removed whatever the
    // outcome; a file the user chose is kept.
    if (removeAddition)
        QFile::remove(addition);
    // A copy failure is reported with its number, and showResult is skipped.
    if (o.copyError != kit::CopyOk) {
        kit::HideStatus();
        platform::prompter().error(QStringLiteral("Error copying file.  Error number = ") + kit::IntToStrSep(o.copyError));
        return;
    }
    showResult(copy, o.result == viewer::AppendResult::Appended, bestFit, fraction);
}

void TVistrelForm::Legend1Click()
{
    if (!requireFile())
        return;
    // The legend is sized for the whole drawing, whatever part of it is on
    // show: the view window becomes the drawing with its margin again (the
    // picture stays as it is until the next drawing).
    bool read = false;
    guarded([&] { read = m_view.readExtents(); });
    if (!read)
        return;
    const QString legend = kit::MakeTempFileName(QStringLiteral("LGND"));
    // A missing legend hook counts as a cancelled legend; either way the unused temporary name is
    // removed.
    if (!(chooseLegend
          && chooseLegend(legend, m_view.ViewXMin, m_view.ViewXMax, m_view.ViewYMin, m_view.ViewYMax))) {
        QFile::remove(legend);
        kit::HideStatus();
        return;
    }
    // The legend is a temporary file, so appendAndShow deletes it after appending.
    appendAndShow(legend, true);
}

void TVistrelForm::Append1Click()
{
    if (!requireFile())
        return;
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Append");
    req.filter = TsyFilter;
    req.initialName = QStringLiteral("*.tsy");
    req.defaultExtension = QStringLiteral("tsy");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    if (!chosen || chosen->isEmpty())
        return;
    // The user's own file is appended without being removed, and the result opens at 0.5.
    appendAndShow(*chosen, false, m_view.BestFit, 0.5);
}

void TVistrelForm::showImport(const QString& output)
{
    kit::HideStatus();
    // An empty window shows the import itself as its temporary file; otherwise the import opens in
    // a new window, best fit at 0.7.
    if (m_view.FileName.isEmpty()) {
        endZoomMode();
        setFile(output, true);
        showFile(true);
        return;
    }
    if (openResult)
        openResult(output, true, 0.7, 0.7);
}

void TVistrelForm::QGLCompileClick()
{
    // The dialog preselects Append only when something is drawn.
    bool append = m_view.Drawn;
    QString output;
    bool chosen = false;
    guarded([&] { chosen = chooseAgl(append, output); });
    // The command goes on only when the dialog was accepted and the compiled file exists.
    if (!chosen || output.isEmpty() || !QFileInfo::exists(output))
        return;
    // With no file shown there is nothing to append to, so the output is shown as an import even
    // when Append was chosen.
    if (m_view.FileName.isEmpty() || !append) {
        showImport(output);
        return;
    }
    // Appending writes a copy of the shown file with the output added, then deletes the compiled
    // output.
    appendAndShow(output, true);
}

void TVistrelForm::OpenDLG1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = QStringLiteral("DLG (*.dlg)|*.dlg|All (*.*)|*.*");
    req.initialName = QStringLiteral("*.dlg");
    req.defaultExtension = QStringLiteral("dlg");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    if (!chosen || chosen->isEmpty())
        return;
    const QString output = kit::MakeTempFileName(QStringLiteral("DLGp"));
    bool imported = false;
    // An exception from the import dialog is reported and leaves imported false, so the output is
    // removed.
    guarded([&] { imported = runDlgImport(*chosen, output); });
    if (!imported) {
        QFile::remove(output);
        return;
    }
    showImport(output);
}

void TVistrelForm::Contents1Click()
{
    // Each help item shows only a message naming the help file and the topic asked for.
    showHelp(QStringLiteral("topic 1"));
}

void TVistrelForm::Searchforhelpon1Click()
{
    showHelp(QStringLiteral("search"));
}

void TVistrelForm::HowtouseHelp1Click()
{
    showHelp(QStringLiteral("help on help"));
}

void TVistrelForm::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    // A refusal (Cancel, or an abandoned save) keeps the window open; an exception during the
    // question leaves mayClose true, so the window closes.
    guarded([&] { mayClose = confirmTemporary(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_view.Drawn = false;
    // The picture is released before the temporary file is deleted and the options are saved.
    Image1->setImage(QImage());
    dropTemporaryFile();
    // A folder that takes no file is said once in the run; the window closes all the same.
    kit::SaveSettingsOrSay(viewer::SaveGeneralOptions);
    event->accept();
}

}  // namespace viewer
