/*
 * The main window that shows a compiled log one page at a time, and opens, saves, prints and
 * exports it. Page rendering, paging and output go through the view m_view, which is built on the
 * program-wide LogEdSettings. The window keeps the toolbar, menus, page label and scroll area in
 * step with the view through updatePageControls and setLogCommandsEnabled. Dialogs are reached
 * through std::function members that the constructor sets, so they can be replaced. Page setup
 * must succeed before a log is opened or paged again, and m_plotSaved decides whether closing or
 * opening asks to save first.
 */
#include "plotter/ui/tkernavofrm.h"

#include "plotter/render/kerno_object.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/logmf_object.h"
#include "plotter/ui/dialogparts.h"
#include "plotter/ui/tbmpoptionfrm.h"
#include "plotter/ui/tgotodlg.h"
#include "plotter/ui/twmfdlg.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "kit/status.h"
#include "platform/exceptionreport.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"
#include "platform/savename.h"


#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

namespace plot {

namespace {

// Each filter is a run of description and pattern pairs joined by |.
const QString KnvFilter = QStringLiteral("Kernavo (*.knv)|*.knv|All Files (*.*)|*.*");
// The title for a compiled log that has no file of its own; AskSavePlot looks for UNTITLED in the
// title to decide whether to ask for a file name.
const QString UntitledCaption = QStringLiteral("Kernavo98 - UNTITLED");

// Maps a CopyFileTo result to the second line of the save error; any code not listed gives the
// generic writing failure.
QString copyFailureReason(int result)
{
    switch (result) {
    case kit::CopyNoSpace: return QStringLiteral("There is not enough free space on its drive.");
    case kit::CopySourceMissing: return QStringLiteral("The plot shown can no longer be read.");
    case kit::CopyAccessDenied: return QStringLiteral("The file cannot be created there.");
    case kit::CopyReadFailed: return QStringLiteral("Reading the plot shown failed.");
    default: return QStringLiteral("Writing the file failed.");
    }
}

// Handlers run guarded: a failure is shown and never crosses the event loop.
void guarded(const std::function<void()>& work)
{
    // The value returned by runGuarded is not used here.
    platform::runGuarded([&] {
        work();
        return true;
    });
}

}  // namespace

TKernavoFrm::TKernavoFrm(QWidget* parent, bool loadSettings)
    : QMainWindow(parent), m_view(plot::LogEdSettings, platform::screenPixelsPerInch())
{
    // Only an instance that loads the settings also saves them on close, through m_savesSettings.
    if (loadSettings) {
        try {
            plot::LogEdSettings = plot::LoadLogEdSettings(kit::ProgramDir());
        } catch (...) {
            platform::reportCurrentException();
        }
        const plot::LogEdRect& r = plot::LogEdSettings.plotRect;
        // A stored size of zero or less leaves the window at its default geometry.
        if (r.width > 0 && r.height > 0)
            setGeometry(r.left, r.top, r.width, r.height);
    }
    m_savesSettings = loadSettings;

    // The print dialog counts pages from 1, so the choice is converted back to 0-based. Without a
    // page range, pages 0 to lastPage print. A from or to page of 0 is raised to 1 first, so it
    // maps to page 0.
    choosePrint = [this](QPrinter& p, int lastPage, int copies) -> std::optional<PrintChoice> {
        p.setFromTo(1, lastPage + 1);
        p.setCopyCount(copies);
        QPrintDialog dlg(&p, this);
        dlg.setMinMax(1, lastPage + 1);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        PrintChoice c;
        const bool range = p.printRange() == QPrinter::PageRange;
        c.firstPage = range ? std::max(1, p.fromPage()) - 1 : 0;
        c.lastPage = range ? std::max(1, p.toPage()) - 1 : lastPage;
        c.copies = p.copyCount();
        return c;
    };
    runPrinterSetup = [this](QPrinter& p) { return QPageSetupDialog(&p, this).exec() == QDialog::Accepted; };
    chooseGotoPage = [this](int current, int last) { return RunGotoDialog(this, current, last); };
    chooseBitmapDepth = [this](int index) {
        return RunBitmapOptions(this, [this](int bits) { return m_view.bitmapSizeKb(bits); }, index);
    };
    chooseJpegOptions = [this](const JpegOptions& start) { return RunJpegOptions(this, start); };
    chooseMetafileMode = [this] {
        return RunMetafileOptions(this, plot::LogEdSettings.unitsInches, m_view.screenPpi());
    };
    // Kept as a member so it can be replaced; hasPrinter treats an empty function as no printer at
    // all.
    printerAvailable = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };

    // A 1x1 image backs the canvas that metafile export measures with; the canvas is given this
    // image's address, so the image must stay alive as long as the canvas.
    m_measureImage = QImage(1, 1, QImage::Format_RGB32);
    m_measureCanvas = std::make_unique<platform::PainterCanvas>(&m_measureImage);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    Image1 = new QLabel(ScrollBox1);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Image1);
    setCentralWidget(ScrollBox1);
    PagePNL = new QLabel(this);
    PagePNL->setToolTip(QStringLiteral("Current page number and total number of pages."));
    statusBar()->addWidget(PagePNL);

    buildMenusAndToolBar();
    setWindowTitle(UntitledCaption);
    setLogCommandsEnabled(false);
}

TKernavoFrm::~TKernavoFrm() = default;

void TKernavoFrm::buildMenusAndToolBar()
{
    auto action = [this](const QString& text, void (TKernavoFrm::*handler)(), const QString& tip = QString()) {
        auto* a = new QAction(text, this);
        if (!tip.isEmpty())
            a->setToolTip(tip);
        // Each action calls its handler through the member pointer captured in the lambda.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };

    FileOpenBtn = action(QStringLiteral("Open"), &TKernavoFrm::Open1Click,
                         QStringLiteral("Open and display a Kernavo graphics file (knv)."));
    // The toolbar Save runs Save As, so every save asks for a file name.
    SaveBtn = action(QStringLiteral("Save"), &TKernavoFrm::SaveAs1Click,
                     QStringLiteral("Save the current log as a Kernavo graphics file (knv)."));
    CopyBtn = action(QStringLiteral("Copy"), &TKernavoFrm::Copy1Click,
                     QStringLiteral("Copy the current page to the Window's clipboard."));
    PageDownBtn = action(QStringLiteral("Next"), &TKernavoFrm::PageDownBTNClick,
                         QStringLiteral("Go to the next page in the log."));
    PageUpBtn = action(QStringLiteral("Previous"), &TKernavoFrm::PageUpBTNClick,
                       QStringLiteral("Go to the previous page."));
    PageNumBtn = action(QStringLiteral("Page"), &TKernavoFrm::PageNumBTNClick,
                        QStringLiteral("Select the page to display."));
    BackToEditBtn = action(QStringLiteral("Editor"), &TKernavoFrm::BackToEditBTNClick,
                           QStringLiteral("Return to the data editor."));
    HelpBtn = action(QStringLiteral("Help"), &TKernavoFrm::Contents1Click, QStringLiteral("Get help."));
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setMovable(false);
    for (QAction* a : {FileOpenBtn, SaveBtn, CopyBtn, PageUpBtn, PageDownBtn, PageNumBtn, BackToEditBtn, HelpBtn})
        bar->addAction(a);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(action(QStringLiteral("&Open"), &TKernavoFrm::Open1Click));
    SaveAs1 = file->addAction(QStringLiteral("&Save As..."));
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    QMenu* exportMenu = file->addMenu(QStringLiteral("&Export  "));
    WMF1 = action(QStringLiteral("&WMF..."), &TKernavoFrm::WMF1Click);
    BMP1 = action(QStringLiteral("&BMP..."), &TKernavoFrm::BMP1Click);
    JPEG1 = action(QStringLiteral("&JPEG..."), &TKernavoFrm::JPEG1Click);
    exportMenu->addActions({WMF1, BMP1, JPEG1});
    Print1 = new QAction(QStringLiteral("&Print"), this);
    // Print from the menu always passes true, so it always shows the print dialog first.
    connect(Print1, &QAction::triggered, this, [this] { Print1Click(true); });
    file->addAction(Print1);
    PrintSetup1 = action(QStringLiteral("Print Set&up"), &TKernavoFrm::PrintSetup1Click);
    file->addAction(PrintSetup1);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    Copy1 = action(QStringLiteral("&Copy"), &TKernavoFrm::Copy1Click);
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    edit->addAction(Copy1);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    PageDown1 = action(QStringLiteral("Page &Down"), &TKernavoFrm::PageDownBTNClick);
    PageDown1->setShortcut(QKeySequence(Qt::Key_PageDown));
    PageUp1 = action(QStringLiteral("Page &Up"), &TKernavoFrm::PageUpBTNClick);
    PageUp1->setShortcut(QKeySequence(Qt::Key_PageUp));
    GoToPage1 = action(QStringLiteral("&Go to page ..."), &TKernavoFrm::PageNumBTNClick);
    GoToPage1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    viewMenu->addActions({PageDown1, PageUp1, GoToPage1});

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(action(QStringLiteral("&Contents"), &TKernavoFrm::Contents1Click));
    help->addAction(action(QStringLiteral("&Index..."), &TKernavoFrm::N4Click));
}

bool TKernavoFrm::hasPrinter() const
{
    return printerAvailable && printerAvailable();
}

platform::Canvas* TKernavoFrm::measureCanvas() const
{
    return m_measureCanvas.get();
}

QPrinter& TKernavoFrm::printer()
{
    // Created on first use at high resolution and kept, so choices made in setup and print carry
    // over to later calls.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool TKernavoFrm::CheckPageSetup()
{
    plot::PrinterPage page;
    // When no new page setup is needed, a default PrinterPage is passed. Otherwise the page is
    // measured from the printer, or from the PDF page layout when no printer exists.
    if (m_view.pageSetupNeeded())
        page = hasPrinter() ? plot::measurePrinter(printer()) : plot::pdfPrinterPage(pdfLayout());
    switch (m_view.checkPageSetup(page)) {
    case plot::PageSetupResult::Ready:
        showPageImage();
        return true;
    case plot::PageSetupResult::InvalidPage:
        platform::prompter().error(plot::invalidPageMessage());
        return false;
    // Running out of memory closes the window after the message.
    case plot::PageSetupResult::OutOfMemory:
        platform::prompter().error(plot::outOfMemoryMessage());
        close();
        return false;
    }
    // Reached only for a result not handled in the switch.
    return false;
}

bool TKernavoFrm::CountPages()
{
    QString error;
    if (m_view.countPages(&error))
        return true;
    // The status text is hidden before the error is shown.
    kit::HideStatus();
    platform::prompter().error(error);
    return false;
}

void TKernavoFrm::ShowPage()
{
    // The image, scroll position and controls are refreshed whether or not showPage threw.
    guarded([this] { m_view.showPage(); });
    showPageImage();
    ScrollBox1->verticalScrollBar()->setValue(0);
    updatePageControls();
}

void TKernavoFrm::showPageImage()
{
    Image1->setPixmap(QPixmap::fromImage(m_view.pageImage()));
    Image1->resize(m_view.pageImage().size());
}

void TKernavoFrm::updatePageControls()
{
    const bool shown = m_view.hasLog();
    const int page = m_view.currentPage();
    const int last = m_view.lastPage();
    PagePNL->setText(shown ? plot::pagePanelText(page, last) : QString());
    // Next is enabled only before the last page and Previous only after the first. Go to page
    // needs at least two pages (last > 0), and each menu item copies its button's state.
    PageDownBtn->setEnabled(shown && page < last);
    PageDown1->setEnabled(PageDownBtn->isEnabled());
    PageUpBtn->setEnabled(shown && page > 0);
    PageUp1->setEnabled(PageUpBtn->isEnabled());
    PageNumBtn->setEnabled(shown && last > 0);
    GoToPage1->setEnabled(PageNumBtn->isEnabled());
    CopyBtn->setEnabled(shown);
    Copy1->setEnabled(shown);
}

void TKernavoFrm::setLogCommandsEnabled(bool enabled)
{
    // Commands that need a log switch on and off as a group. updatePageControls then sets the
    // paging and copy commands from the view, and on disable they are forced off as well, whatever
    // the view still reports.
    for (QAction* a : {SaveBtn, SaveAs1, Print1, WMF1, BMP1, JPEG1})
        a->setEnabled(enabled);
    updatePageControls();
    if (!enabled) {
        for (QAction* a : {CopyBtn, Copy1, PageDownBtn, PageDown1, PageUpBtn, PageUp1, PageNumBtn, GoToPage1})
            a->setEnabled(false);
    }
}

void TKernavoFrm::showCompiledLog(const QString& outputFile)
{
    bool shown = false;
    // openLog runs only when page setup succeeded; an exception in either call leaves shown false.
    guarded([&] { shown = CheckPageSetup() && m_view.openLog(outputFile); });
    if (!shown) {
        compileFailed();
        return;
    }
    setWindowTitle(UntitledCaption);
    // A freshly compiled log has no saved file yet, so it counts as unsaved and closing will ask.
    m_plotSaved = false;
    setLogCommandsEnabled(true);
    showPageImage();
    ScrollBox1->verticalScrollBar()->setValue(0);
    updatePageControls();
    // The window is restored if minimized, then shown, raised and activated, so the new log
    // appears in front.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TKernavoFrm::compileFailed()
{
    // The failed compile left the last good log in place, but it no longer
    // matches the data just compiled: nothing is paged, printed or saved
    // from it until a compile or an open succeeds.
    m_view.logSlot().reset();
    setLogCommandsEnabled(false);
}

bool TKernavoFrm::AskSavePlot()
{
    // No question is asked when the plot is already saved or the settings turn prompting off.
    if (m_plotSaved || !plot::LogEdSettings.promptToSave)
        return true;
    const platform::Answer a =
        platform::prompter().ask(QStringLiteral("Do you want to save the current plot?"),
                                 platform::Buttons::YesNoCancel);
    if (a == platform::Answer::Cancel)
        return false;
    if (a == platform::Answer::No) {
        // Answering No marks the plot as handled, so later checks do not ask again.
        m_plotSaved = true;
        return true;
    }
    // Only an untitled plot is saved here. The result follows m_plotSaved, so a cancelled or
    // failed Save As returns false and stops the caller.
    if (windowTitle().contains(QStringLiteral("UNTITLED")))
        SaveAs1Click();
    return m_plotSaved;
}

void TKernavoFrm::SaveAs1Click()
{
    if (!m_view.hasLog())
        return;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Save Compiled Log As..."), KnvFilter, QStringLiteral("knv"));
    if (!chosen)
        return;
    const QString target = *chosen;
    int result = kit::CopyOk;
    // The busy state brackets only the copy, so it is cleared before any error message.
    platform::prompter().setBusy(true);
    kit::CopyFileTo(m_view.outputFile(), target, result);
    platform::prompter().setBusy(false);
    // Saving onto the file shown: it already holds the plot.
    if (result == kit::CopySameFile)
        result = kit::CopyOk;
    if (result != kit::CopyOk) {
        platform::prompter().error(QStringLiteral("The plot could not be saved as %1.\r\n").arg(target)
                                   + copyFailureReason(result));
        return;
    }
    // The view now points at the saved copy, so later saves and metafile exports read from it, and
    // the title names it.
    m_view.setOutputFile(target);
    setWindowTitle(QStringLiteral("Kernavo98 - ") + target);
    m_plotSaved = true;
}

void TKernavoFrm::Open1Click()
{
    if (!AskSavePlot())
        return;
    // Page setup is confirmed before a file is asked for, so the log that opens is paged on a
    // valid page.
    if (!CheckPageSetup())
        return;
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open a Compiled Log");
    req.filter = KnvFilter;
    req.initialName = QStringLiteral("*.knv");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    // An empty name is treated like Cancel.
    if (!chosen || chosen->isEmpty())
        return;
    bool opened = false;
    guarded([&] { opened = m_view.openLog(*chosen); });
    // When opening fails, the title, commands and saved flag stay as they were.
    if (!opened)
        return;
    setWindowTitle(QStringLiteral("Kernavo98 - ") + *chosen);
    setLogCommandsEnabled(true);
    showPageImage();
    ScrollBox1->verticalScrollBar()->setValue(0);
    updatePageControls();
    // A log opened from a file is already on disk, so it counts as saved.
    m_plotSaved = true;
}

std::optional<QString> TKernavoFrm::askPdfFile()
{
    return platform::askSaveName(QStringLiteral("Print to PDF File"),
                                 QStringLiteral("PDF (*.pdf)|*.pdf|All Files (*.*)|*.*"), QStringLiteral("pdf"));
}

void TKernavoFrm::Print1Click(bool showDialog)
{
    if (!m_view.hasLog())
        return;
    guarded([&] {
        plot::PrintResult result;
        const int last = m_view.lastPage();
        if (hasPrinter()) {
            QPrinter& p = printer();
            // Without the dialog, every page prints with the remembered copy count.
            PrintChoice choice{0, last, m_copies};
            if (showDialog) {
                const std::optional<PrintChoice> c = choosePrint(p, last, m_copies);
                // Cancel or a copy count of zero or less prints nothing.
                if (!c || c->copies <= 0)
                    return;
                choice = *c;
            }
            p.setDocName(QStringLiteral("Kernavo"));
            // Copies are printed one after the other so Cancel can stop them.
            p.setCopyCount(1);
            result = m_view.print(p, choice.firstPage, choice.lastPage, choice.copies);
        } else {
            // No printer on this system: the pages go to a PDF file, chosen
            // after the pages and copies as a printer would be.
            PrintChoice choice{0, last, 1};
            if (showDialog) {
                platform::PrintRequest request;
                request.printerName = QStringLiteral("PDF file");
                request.minPage = 1;
                request.maxPage = last + 1;
                request.copies = m_copies;
                const std::optional<platform::PrintChoice> c = platform::prompter().printDialog(request);
                if (!c || c->copies <= 0)
                    return;
                // Pages from the dialog are 1-based. Clamping keeps them inside 0 to last, with
                // the last page never before the first. For example, 3 to 9 on a five-page log
                // (last 4) becomes 2 to 4.
                choice.firstPage = std::clamp(c->fromPage - 1, 0, last);
                choice.lastPage = std::clamp(c->toPage - 1, choice.firstPage, last);
                choice.copies = c->copies;
            }
            const std::optional<QString> file = askPdfFile();
            if (!file)
                return;
            result = m_view.printToPdf(*file, choice.firstPage, choice.lastPage, choice.copies, pdfLayout());
        }
        // Only a cancelled print is reported here.
        if (result == plot::PrintResult::Cancelled)
            platform::prompter().warning(plot::printAbortedMessage());
    });
}

void TKernavoFrm::PrintSetup1Click()
{
    if (hasPrinter()) {
        if (!runPrinterSetup(printer()))
            return;
    } else {
        const std::optional<platform::PageChoice> c = platform::prompter().pageSetupDialog(m_pdfPage);
        if (!c)
            return;
        m_pdfPage = *c;
    }
    // Marks the page as changed, so the next CheckPageSetup measures it again.
    m_view.setPageSetupNeeded();
    // The log shown is paged again on the new page at once.
    if (m_view.hasLog() && CheckPageSetup() && CountPages())
        ShowPage();
}

QPageLayout TKernavoFrm::pdfLayout() const
{
    return plot::pdfPageLayout(m_pdfPage.paper, m_pdfPage.orientation);
}

void TKernavoFrm::BMP1Click()
{
    if (!m_view.hasLog())
        return;
    // The loop ends once the size is small enough or the user accepts a large file. Cancel in the
    // depth dialog ends the export, while Cancel on the size question shows the depth dialog
    // again.
    int bits = 0;
    for (;;) {
        const std::optional<int> index = chooseBitmapDepth(m_depthIndex);
        // An index outside BitmapDepths is treated as Cancel.
        if (!index || *index < 0 || *index >= int(std::size(plot::BitmapDepths)))
            return;
        // Remembered, so the next bitmap export starts on the same depth.
        m_depthIndex = *index;
        bits = plot::BitmapDepths[*index].bitsPerPixel;
        const long long kb = m_view.bitmapSizeKb(bits);
        // Sizes up to 1000 KB are written without asking; a 1500 KB bitmap asks first.
        if (kb <= 1000)
            break;
        if (platform::prompter().ask(plot::largeBitmapQuestion(kb), platform::Buttons::OkCancel, QString(),
                                     platform::MessageKind::Warning)
            == platform::Answer::Ok)
            break;
    }
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Save Compiled Log As Bitmap"),
                              QStringLiteral("Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*"), QStringLiteral("bmp"));
    if (!chosen)
        return;
    guarded([&] { m_view.exportBitmap(*chosen, bits); });
}

void TKernavoFrm::JPEG1Click()
{
    if (!m_view.hasLog())
        return;
    const std::optional<JpegOptions> options = chooseJpegOptions(m_jpeg);
    if (!options)
        return;
    // Remembered, so the next JPEG export starts from these options.
    m_jpeg = *options;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Save Compiled Log As JPEG"),
                              QStringLiteral("JPEG (*.jpg)|*.jpg|All Files (*.*)|*.*"), QStringLiteral("jpg"));
    if (!chosen)
        return;
    guarded([&] { m_view.exportJpeg(*chosen, m_jpeg.quality, m_jpeg.grayscale); });
}

void TKernavoFrm::WMF1Click()
{
    if (!m_view.hasLog())
        return;
    const std::optional<int> mode = chooseMetafileMode();
    // Only modes 0 to 3 are cast to MetafileExportMode; any other value ends the export.
    if (!mode || *mode < 0 || *mode > 3)
        return;
    const std::optional<QString> chosen =
        platform::askSaveName(QStringLiteral("Save Compiled Log As Metfile"),
                              QStringLiteral("Metafile (*.wmf)|*.wmf|All Files (*.*)|*.*"), QStringLiteral("wmf"));
    if (!chosen)
        return;
    const QString target = *chosen;
    guarded([&] {
        plot::MetafileExportRequest request;
        request.sourceFile = m_view.outputFile();
        request.shown = m_view.renderer();
        request.targetFile = target;
        request.mode = static_cast<plot::MetafileExportMode>(*mode);
        request.page = m_view.currentPage();
        request.lastPageIndex = m_view.lastPage();
        request.pageWidthInches = m_view.pageWidthInches();
        request.pageHeightInches = m_view.pageHeightInches();
        request.screenPpi = m_view.screenPpi();
        request.measureCanvas = m_measureCanvas.get();
        plot::ExportLogMetafile(request, plot::LogEdSettings);
    });
    // The status line is cleared after the export, whether or not it succeeded.
    kit::HideStatus();
}

void TKernavoFrm::Copy1Click()
{
    // A null image means no page has been drawn, so nothing is copied.
    if (!m_view.hasLog() || m_view.pageImage().isNull())
        return;
    QGuiApplication::clipboard()->setImage(m_view.pageImage());
}

void TKernavoFrm::PageDownBTNClick()
{
    // On the last page nothing happens, so paging never goes past lastPage.
    if (!m_view.hasLog() || m_view.currentPage() >= m_view.lastPage())
        return;
    guarded([this] { m_view.goToPage(m_view.currentPage() + 1); });
    showPageImage();
    ScrollBox1->verticalScrollBar()->setValue(0);
    updatePageControls();
}

void TKernavoFrm::PageUpBTNClick()
{
    if (!m_view.hasLog() || m_view.currentPage() <= 0)
        return;
    guarded([this] { m_view.goToPage(m_view.currentPage() - 1); });
    showPageImage();
    ScrollBox1->verticalScrollBar()->setValue(0);
    updatePageControls();
}

void TKernavoFrm::PageNumBTNClick()
{
    // A single-page log has no page to choose.
    if (!m_view.hasLog() || m_view.lastPage() <= 0)
        return;
    const std::optional<int> page = chooseGotoPage(m_view.currentPage(), m_view.lastPage());
    if (!page)
        return;
    guarded([&] { m_view.goToPage(*page); });
    showPageImage();
    ScrollBox1->verticalScrollBar()->setValue(0);
    updatePageControls();
}

void TKernavoFrm::BackToEditBTNClick()
{
    // With no callback set, the button does nothing.
    if (backToEditor)
        backToEditor();
}

void TKernavoFrm::Contents1Click()
{
    plot::showHelpContext(300);
}

void TKernavoFrm::N4Click()
{
    // The Index item opens the same help topic as Contents.
    plot::showHelpContext(300);
}

void TKernavoFrm::placeBelowEditor(const QRect& editor)
{
    if (isMaximized())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to a 1024 by 768 area when there is no primary screen.
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int left = editor.left() + 25;
    const int top = editor.top() + 25;
    // The window is offset 25 pixels from the editor and trimmed to the available area, but never
    // below 100. For example, an editor 800 wide at left 1000 on a 1920-wide area gives left 1025
    // and width min(800, 895) = 800.
    const int width = std::max(100, std::min(editor.width(), avail.right() + 1 - left));
    const int height = std::max(100, std::min(editor.height(), avail.bottom() + 1 - top));
    setGeometry(left, top, width, height);
}

void TKernavoFrm::closeEvent(QCloseEvent* event)
{
    // Cancel keeps the window open and skips saving the geometry.
    if (!AskSavePlot()) {
        event->ignore();
        return;
    }
    if (m_savesSettings) {
        const QRect g = geometry();
        // The current geometry goes into the settings before they are written.
        plot::LogEdSettings.plotRect = plot::LogEdRect{g.top(), g.left(), g.width(), g.height()};
        // A folder that takes no file was said once already; the window closes all the same.
        kit::SaveSettingsOrSay([] { plot::SaveLogEdSettings(plot::LogEdSettings, kit::ProgramDir()); });
    }
    event->accept();
}

}  // namespace plot
