// The data editor's menus and tool bar, its page commands, the template
// builder and the compile road to the plot window.

#include "plotter/ui/tlogeditorfrm.h"
#include "plotter/ui/twizardfrm.h"

#include "designfile/designformat.h"
#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/exceptionreport.h"
#include "platform/filelookup.h"
#include "platform/fonts.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/ui/toolimages.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/formatsheets.h"
#include "plotter/datafile/interactivefiles.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/compilelogfile.h"
#include "plotter/ui/dialogparts.h"
#include "plotter/ui/librarycommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace plot {

namespace {

// A name counts only when it names a regular file: an empty name or a folder gives false, so an
// unset or vanished format file is treated as missing.
bool fileExists(const QString& name)
{
    return !name.isEmpty() && QFileInfo(name).isFile();
}

// A setup cell as a depth: a cell that holds no number gives 0.
float depthOf(const QString& text)
{
    // Spaces around the text are dropped first, so " 120.5 " reads as 120.5; the double is then
    // narrowed to the float the settings hold.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? float(v) : 0.0f;
}

QString depthText(float v)
{
    // Up to seven significant digits in the shorter of fixed or exponent form: 1234.5 gives
    // "1234.5", 12345678 gives "1.234568e+07".
    return QString::number(double(v), 'g', 7);
}

// The hourglass for as long as the scope lasts.
class BusyScope {
public:
    // Pairs the busy on with its off, so an early return or a throw inside the scope still clears
    // the hourglass; copying is refused so the off runs only once.
    BusyScope() { platform::prompter().setBusy(true); }
    ~BusyScope() { platform::prompter().setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// The status window goes away however the compile ends.
struct HideStatusOnExit {
    // It is built only after the page checks in compileShownPages, so a return before that point
    // leaves the status window alone.
    ~HideStatusOnExit() { kit::HideStatus(); }
};

}  // namespace

void TLogEditorFrm::connectCommand(QAction* action, std::function<void()> handler)
{
    // A command leaves the cell being typed in first; one that holds a
    // text the cell refuses keeps the command from running.
    connect(action, &QAction::triggered, this, [this, action, handler = std::move(handler)] {
        if (finishCellEditing())
            handler();
        else if (action->isCheckable())
            action->setChecked(!action->isChecked());
    });
}

QAction* TLogEditorFrm::addCommand(QMenu* menu, const QString& caption, std::function<void()> handler)
{
    // The action is returned so callers can add a shortcut or make it checkable.
    QAction* a = menu->addAction(caption);
    connectCommand(a, std::move(handler));
    return a;
}

// ---- menus and tool bar ----

void TLogEditorFrm::buildMenus()
{
    FileMenu = menuBar()->addMenu(tr("&File"));
    addCommand(FileMenu, tr("&New"), [this] { New1Click(); });
    addCommand(FileMenu, tr("&Open"), [this] { Open1Click(); });
    addCommand(FileMenu, tr("&Save"), [this] { Save1Click(); });
    addCommand(FileMenu, tr("Save &As"), [this] { SaveAs1Click(); });
    FileMenu->addSeparator();
    addCommand(FileMenu, tr("&Wizard..."), [this] { WizardBtnClick(); });
    addCommand(FileMenu, tr("P&rint Setup..."), [this] { PrintSetup1Click(); });
    addCommand(FileMenu, tr("Printer &Font"), [this] { PrinterFont1Click(); });
    addCommand(FileMenu, tr("&Print"), [this] { Print1Click(); });
    // Kept as a member so the recent-file slots that follow it can be found in the File menu.
    m_historySeparator = FileMenu->addSeparator();
    // Four slots with empty captions; each is bound to its fixed index 0 to 3, not to a file name,
    // so HistMnuClick resolves the file when it is clicked.
    for (int i = 0; i < 4; ++i) {
        QAction* a = FileMenu->addAction(QString());
        connectCommand(a, [this, i] { HistMnuClick(i); });
        HistoryItems.push_back(a);
    }
    FileMenu->addSeparator();
    addCommand(FileMenu, tr("E&xit"), [this] { Exit1Click(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // Only the Edit commands get the platform's standard key sequences.
    addCommand(edit, tr("Cu&t"), [this] { Cut1Click(); })->setShortcut(QKeySequence::Cut);
    addCommand(edit, tr("&Copy"), [this] { Copy1Click(); })->setShortcut(QKeySequence::Copy);
    addCommand(edit, tr("&Paste"), [this] { Paste1Click(); })->setShortcut(QKeySequence::Paste);
    addCommand(edit, tr("&Select All"), [this] { SelectAll1Click(); })->setShortcut(QKeySequence::SelectAll);

    DataMenu = menuBar()->addMenu(tr("&Data"));
    addCommand(DataMenu, tr("&Create Template from Format..."), [this] { SelectFormat1Click(); });
    QMenu* newItem = DataMenu->addMenu(tr("&New Data Item..."));
    using plot::PageKind;
    // Caption and page kind in menu order; each caption passes through tr.
    const std::pair<const char*, PageKind> kinds[] = {
        {"&Bitmap", PageKind::Bitmap},       {"&Curve", PageKind::Curve},
        {"&Edit-Text", PageKind::EditText},  {"&Fillbar", PageKind::FillBar},
        {"&Histogram", PageKind::Histogram}, {"&Lithology", PageKind::Lith},
        {"&Multi-Curve", PageKind::MultiCurve}, {"M&ulti-Histogram", PageKind::MultiHistogram},
        {"&Percent", PageKind::Percent},     {"&Symbol", PageKind::SymbolColumn},
        {"&Text-Column", PageKind::TextColumn}, {"&Well-Column", PageKind::WellColumn},
    };
    for (const auto& [caption, kind] : kinds) {
        // Edit-Text gets its own command because it adds a named row to the edit-text page through
        // addEditText rather than a new data page.
        if (kind == PageKind::EditText)
            addCommand(newItem, tr(caption), [this] { AddanEditText1Click(); });
        else
            addCommand(newItem, tr(caption), [this, kind = kind] { InsertANewpage(kind); });
    }
    EditEntityNameItem = addCommand(DataMenu, tr("&Edit Entity Name..."), [this] { EditEntityNameClick(); });
    DeletePageItem = addCommand(DataMenu, tr("&Delete Data Page"), [this] { DeleteCurrPage(); });
    // The enable states are worked out each time the menu opens, from whatever tab is current
    // then.
    connect(DataMenu, &QMenu::aboutToShow, this, [this] { updateDataMenu(); });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    addCommand(view, tr("&Data as Text..."), [this] { TextView1Click(); });
    addCommand(view, tr("&Current Log Format..."), [this] { ViewtheCurrentFormat1Click(); });

    QMenu* log = menuBar()->addMenu(tr("&Log"));
    addCommand(log, tr("&Compile a Log..."), [this] { Compile1Click(); });
    addCommand(log, tr("&Batch Compile..."), [this] { BatchCompile1Click(); });

    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    addCommand(tools, tr("Edit &Keywords..."), [this] { plot::KeyWordEditor1Click(this); });
    addCommand(tools, tr("Edit &Patterns..."), [] { plot::EditPatterns1Click(); });
    addCommand(tools, tr("Edit &Symbols..."), [] { plot::EditSymbols1Click(); });

    QMenu* options = menuBar()->addMenu(tr("&Options"));
    addCommand(options, tr("&Log Settings..."), [this] { OptionsClick(0); });
    addCommand(options, tr("&System Settings..."), [this] { OptionsClick(1); });
    addCommand(options, tr("Program &Files..."), [this] { OptionsClick(2); });
    options->addSeparator();
    ScrollingTabsItem = addCommand(options, tr("Scrolling &Tabs"), [this] { ScrollingTabs1Click(); });
    // Its starting mark comes from the saved setting; ScrollingTabs1Click keeps the two in step
    // afterwards.
    ScrollingTabsItem->setCheckable(true);
    ScrollingTabsItem->setChecked(plot::LogEdSettings.scrollingTabs);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    addCommand(help, tr("&Contents..."), [this] { HelpTBtnClick(); });
    // Contents and Index both lead to the same help context, that of the active page.
    addCommand(help, tr("&Index...."), [this] { HelpTBtnClick(); });
    addCommand(help, tr("&Tutorial..."), [this] { Tutorial1Click(); });
    addCommand(help, tr("&About Kernavo 98..."), [this] { About1Click(); });
}

void TLogEditorFrm::buildToolBar()
{
    QToolBar* bar = addToolBar(tr("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* st = style();
    // A button without a handler is shown disabled instead of being connected; the tool tip and
    // the status tip share one hint.
    auto button = [&](const char* name, const QIcon& icon, const QString& caption, const char* hint,
                      std::function<void()> handler) {
        QAction* a = bar->addAction(icon, caption);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(QLatin1String(hint));
        a->setStatusTip(QLatin1String(hint));
        if (handler)
            connectCommand(a, std::move(handler));
        else
            a->setEnabled(false);
        return a;
    };
    button("NewTBtn", platform::toolImage(platform::ToolImage::New), tr("New"), "Create a new, empty file.", [this] { New1Click(); });
    button("OpenTBtn", platform::toolImage(platform::ToolImage::Open), tr("Open"), "Open an existing data file.", [this] { Open1Click(); });
    button("SaveTBtn", platform::toolImage(platform::ToolImage::Save), tr("Save"), "Save the data in the editor.", [this] { Save1Click(); });
    bar->addSeparator();
    button("CutTBtn", platform::toolImage(platform::ToolImage::Cut), tr("Cut"), "Cut the highlighted data.", [this] { Cut1Click(); });
    button("CopyTBtn", platform::toolImage(platform::ToolImage::Copy), tr("Copy"), "Copy the highlighted data.",
           [this] { Copy1Click(); });
    button("PasteTBtn", platform::toolImage(platform::ToolImage::Paste), tr("Paste"), "Paste data from the clipboard into the editor.",
           [this] { Paste1Click(); });
    bar->addSeparator();
    button("WizardBtn", st->standardIcon(QStyle::SP_FileDialogStart), tr("Wizard"),
           "Start the Kernavo Wizard which will step you through the process.", [this] { WizardBtnClick(); });
    button("CompileBtn", st->standardIcon(QStyle::SP_MediaPlay), tr("Compile"), "Compile a log.", [this] { Compile1Click(); });
    button("Cr8TmplBtn", st->standardIcon(QStyle::SP_FileDialogNewFolder), tr("Template"),
           "Create a tempate from a Kernavo format file (.wdf).", [this] { SelectFormat1Click(); });
    button("OptionsBtn", st->standardIcon(QStyle::SP_FileDialogInfoView), tr("Options"), "Set the program options.",
           [this] { OptionsClick(0); });
    button("KeywordBtn", st->standardIcon(QStyle::SP_FileDialogContentsView), tr("Keywords"), "View and edit the lithology key words.",
           [this] { plot::KeyWordEditor1Click(this); });
    button("SwitchBtn", st->standardIcon(QStyle::SP_ArrowRight), tr("Plot"), "Change to the plot window.", [this] { SwitchBtnClick(); });
    bar->addSeparator();
    button("HelpTBtn", platform::toolImage(platform::ToolImage::Help), tr("Help"), "Help table of contents.", [this] { HelpTBtnClick(); });
    button("ExitBtn", platform::toolImage(platform::ToolImage::Exit), tr("Exit"), "Close Kernavo.", [this] { Exit1Click(); });
}

void TLogEditorFrm::updateDataMenu()
{
    const int index = TabPC->currentIndex();
    // Index 0, -1 (no tab) and any index past the document's pages all count as the setup page,
    // which can be neither renamed nor deleted.
    const bool setup = index <= 0 || index >= m_doc.pageCount();
    const plot::PageKind kind = setup ? plot::PageKind::Setup : m_doc.page(index).kind();
    // Multi-column pages are written under their keyword alone, so they carry no entity name to
    // edit.
    const bool multi = kind == plot::PageKind::MultiCurve || kind == plot::PageKind::MultiHistogram;
    EditEntityNameItem->setEnabled(!setup && !multi);
    DeletePageItem->setEnabled(!setup);
}

bool TLogEditorFrm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the status bar or on any of its panels opens the log settings.
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == statusBar() || std::find(m_panels.begin(), m_panels.end(), watched) != m_panels.end())) {
        if (finishCellEditing())
            OptionsClick(0);
        // The double click is consumed even when a refused cell stops the settings from opening.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- pages ----

void TLogEditorFrm::activatePage(int index)
{
    // The document and the tab control are both told, so the active page recorded in the document
    // and the visible tab agree.
    m_doc.setActivePage(index);
    TabPC->setCurrentIndex(index);
}

void TLogEditorFrm::InsertANewpage(plot::PageKind kind)
{
    if (!finishCellEditing())
        return;
    const plot::PageKindInfo& info = plot::pageKindInfo(kind);
    // Multi-column pages are added with their kind's name word and no name dialog; they are not
    // checked for duplicates here.
    if (kind == plot::PageKind::MultiCurve || kind == plot::PageKind::MultiHistogram) {
        m_doc.setActivePage(m_doc.addDataPage(kind, info.nameWord));
        RebuildPages();
        return;
    }
    QString name = info.nameWord;
    // Cancel or a blank name adds no page.
    if (!m_dialogs.entityName(name, QStringLiteral("New %1 Name").arg(info.nameWord)) || name.trimmed().isEmpty())
        return;
    // Built as the document builds captions, keyword then trimmed name, trimmed again so an empty
    // keyword leaves no leading space: keyword "CURVE" with name " Gamma " gives "CURVE Gamma".
    const QString caption = (info.keyword + QLatin1Char(' ') + name.trimmed()).trimmed();
    // A caption already in use adds no second page: the existing page is shown and the user is
    // warned.
    if (const auto existing = m_doc.findDataPage(caption)) {
        activatePage(*existing);
        platform::prompter().warning(QStringLiteral("A data entity already named [%1] already exists.").arg(caption));
        return;
    }
    // The new page is made active in the document before the rebuild, since RebuildPages activates
    // the document's active page.
    m_doc.setActivePage(m_doc.addDataPage(kind, name));
    RebuildPages();
}

void TLogEditorFrm::AddanEditText1Click()
{
    if (!finishCellEditing())
        return;
    QString name;
    // The dialog starts empty; Cancel or a blank name adds nothing.
    if (!m_dialogs.entityName(name, QStringLiteral("EDIT-TEXT: Entity Name")) || name.trimmed().isEmpty())
        return;
    m_doc.addEditText(name.trimmed());
    RebuildPages();
}

void TLogEditorFrm::EditEntityNameClick()
{
    if (!finishCellEditing())
        return;
    const int index = TabPC->currentIndex();
    if (index <= 0 || index >= m_doc.pageCount())
        return;
    const plot::DataPage& page = m_doc.page(index);
    if (page.kind() == plot::PageKind::EditText) {
        QTableView* view = gridView(index);
        // View rows are document rows less one, so view row 2 is edit text 3; no current cell
        // gives 0, which the check below rejects.
        const int row = view && view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 0;
        if (row < 1 || row > m_doc.editTextCount())
            return;
        QString name = m_doc.editTextName(row);
        if (!m_dialogs.entityName(name, QStringLiteral("EDIT-TEXT: Entity Name")))
            return;
        try {
            // The document may refuse the name; the refusal is reported and nothing is rebuilt or
            // marked modified.
            m_doc.setCell(index, row, 0, name.trimmed());
        } catch (...) {
            platform::reportCurrentException();
            return;
        }
        // The rebuild replaces the views, so the current cell is set again on the new view fetched
        // after it.
        RebuildPages();
        if (QTableView* v = gridView(index))
            v->setCurrentIndex(v->model()->index(row - 1, 0));
        markModified();
        return;
    }
    if (page.kind() == plot::PageKind::MultiCurve || page.kind() == plot::PageKind::MultiHistogram)
        return;
    QString name = page.name();
    if (!m_dialogs.entityName(name, QStringLiteral("Edit the Entity Name")))
        return;
    // Only this tab's text changes, so the pages are not rebuilt.
    m_doc.renamePage(index, name.trimmed());
    TabPC->setTabText(index, m_doc.page(index).caption());
    markModified();
}

void TLogEditorFrm::DeleteCurrPage()
{
    if (!finishCellEditing())
        return;
    const int index = TabPC->currentIndex();
    if (index <= 0 || index >= m_doc.pageCount())
        return;
    // The caption in the question is taken from the tab the user sees.
    const QString caption = TabPC->tabText(index);
    if (platform::prompter().ask(
            QStringLiteral("Do you really want to delete the [%1] spreadsheet and data? ").arg(caption),
            platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    m_doc.removePage(index);
    // The index is at least 1 here, so the page before it, at worst the setup page, becomes
    // active.
    m_doc.setActivePage(index - 1);
    RebuildPages();
}

// ---- template builder ----

bool TLogEditorFrm::SelectFormat1Click()
{
    // Building a template replaces every page, so unsaved changes are offered for saving first; No
    // goes on, Cancel stops.
    if (!askSaveModifications())
        return false;
    auto& settings = plot::LogEdSettings;
    // The dialog starts on the current format only when that file exists.
    QString chosen = fileExists(settings.formatFile) ? settings.formatFile : QString();
    if (!m_dialogs.formatFile(chosen, 222))
        return false;
    // The file is read whole before it becomes the current format, so a
    // damaged one never replaces a good one in the settings.
    designfile::DesignFile format;
    try {
        format = designfile::readDesignFile(chosen);
    } catch (const base::Error&) {
        platform::prompter().error(QStringLiteral("\"%1\" is not a valid Kernavo format file.").arg(chosen));
        return false;
    }
    // From here the new format is current in the settings even if the depth dialog below is
    // cancelled; the pages stay untouched then.
    settings.formatFile = chosen;
    m_templateFormatFile = chosen;
    UpdateCaptionAndStatus();
    // The depth dialog leaves the chosen top and bottom in the settings, which fill the setup row
    // below.
    if (!m_dialogs.depth(54))
        return false;
    plot::LoadFormatSheets(m_doc, format);
    // Setup row 1 gets the chosen top and bottom depths and zeros in its other three columns.
    const QString values[plot::SetupColumns] = {depthText(settings.topDepth), depthText(settings.bottomDepth),
                                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    for (int c = 0; c < plot::SetupColumns; ++c)
        m_doc.setCell(plot::DataDocument::setupPageIndex(), 1, c, values[c]);
    m_doc.setActivePage(plot::DataDocument::setupPageIndex());
    // The template is not tied to any file on disk, and the partial-load flag is cleared so a
    // later save does not warn about dropped lines.
    m_fileName = QStringLiteral("untitled");
    m_partialLoad = false;
    RebuildPages();
    // View row 0 is document row 1; column 2 is the first of the zeroed setup columns.
    if (QTableView* setup = gridView(0))
        setup->setCurrentIndex(setup->model()->index(0, 2));
    UpdateCaptionAndStatus();
    return true;
}

// ---- compile ----

void TLogEditorFrm::Compile1Click()
{
    if (!finishCellEditing())
        return;
    auto& settings = plot::LogEdSettings;
    // The setup page's depths seed the depth dialog; a cell without a number seeds 0.
    settings.topDepth = depthOf(m_doc.setupValue(0));
    settings.bottomDepth = depthOf(m_doc.setupValue(1));
    if (!m_dialogs.depth(250))
        return;
    UpdateCaptionAndStatus();
    // Loops until the format file exists, each time showing the error and then the log settings;
    // Cancel there ends the compile.
    while (!fileExists(settings.formatFile)) {
        platform::prompter().error(plot::compileErrorText(plot::ceFormatFileMissing));
        if (!m_dialogs.options(0))
            return;
        UpdateCaptionAndStatus();
    }
    compileShownPages();
}

bool TLogEditorFrm::compileShownPages(bool pageCheckStops)
{
    auto& settings = plot::LogEdSettings;
    // The pages go to the same fixed interactive files on every compile, replacing what a previous
    // compile wrote.
    const QString dataFile = plot::InteractiveDataFile();
    const QString outputFile = plot::InteractiveOutputFile();
    plot::CompileResult result;
    bool outputTouched = false;
    bool compiled = false;
    try {
        BusyScope busy;
        kit::RemoveOnExit removeData(dataFile);
        plot::WriteDataFile(m_doc, dataFile, false);
        // A failed printer and page check ends the run only when pageCheckStops; the batch command
        // file's run passes false and compiles on.
        if (m_plotLink && !m_plotLink->checkPrinterAndPage() && pageCheckStops)
            return false;
        if (m_plotLink && !m_plotLink->askSavePlot())
            return false;

        HideStatusOnExit hideStatus;
        // Set just before the compile: once it has started, a throw may have changed the output
        // file, and the plot window must then drop the log it shows.
        outputTouched = true;
        // Texts are measured as the plot window will draw them: real fonts
        // at the screen's resolution.
        plot::CompileLogFile(settings, dataFile, outputFile, platform::screenPixelsPerInch(), result, [&dataFile] {
            kit::ShowProgress(0);
            kit::WriteStatusLine(QStringLiteral("Start Compiling ") + dataFile + QStringLiteral("...."));
            QCoreApplication::processEvents();
        });
        compiled = true;
    } catch (...) {
        platform::reportCurrentException();
    }
    // The last good compiled log stays in place, but it is not the log of
    // these data: the plot window must not page through it any more.
    if (!compiled) {
        // A failure before the compile started leaves the plot window as it was.
        if (outputTouched && m_plotLink)
            m_plotLink->compileFailed();
        return false;
    }

    // The compile ran but found an error in the data: the user hears and reads it, is taken to the
    // place it names, and the plot window drops its log.
    if (!result.ok()) {
        platform::prompter().beep();
        platform::prompter().error(result.text());
        showCompileError(result);
        if (m_plotLink)
            m_plotLink->compileFailed();
        return false;
    }
    // A hidden plot window is placed beside the editor before it is first shown.
    if (m_plotWindow && m_plotWindow->isHidden())
        placePlotWindow();
    if (m_plotLink)
        m_plotLink->showCompiledLog(outputFile);
    // The plot window is raised but not activated here; RunCommandFile gives it the focus after a
    // batch compile.
    if (m_plotWindow) {
        if (m_plotWindow->isMinimized())
            m_plotWindow->showNormal();
        m_plotWindow->show();
        m_plotWindow->raise();
    }
    return true;
}

void TLogEditorFrm::showCompileError(const plot::CompileResult& result)
{
    const QString section = result.section.trimmed();
    // "EDIT-TEXT:" is ten characters, so mid(10) leaves the entity name: "EDIT-TEXT: Title" looks
    // up "Title".
    if (section.startsWith(QStringLiteral("EDIT-TEXT:"), Qt::CaseInsensitive)) {
        const int page = m_doc.editTextPageIndex();
        // Without an edit-text page nothing is activated or selected.
        if (page < 0)
            return;
        activatePage(page);
        const int row = m_doc.findEditText(section.mid(10).trimmed());
        QTableView* view = gridView(page);
        // A row of 0 or less means the name was not found; only the page is activated then.
        if (view && row > 0) {
            view->setCurrentIndex(view->model()->index(row - 1, 0));
            view->selectRow(row - 1);
        }
        return;
    }
    // A section no page's caption matches falls back to the setup page, before the multi-column
    // search below.
    int page = m_doc.findDataPage(section).value_or(plot::DataDocument::setupPageIndex());
    // Multi-column blocks are written under their keyword alone, whatever
    // name the page carries here.
    if (page == plot::DataDocument::setupPageIndex()) {
        for (int i = 1; i < m_doc.pageCount(); ++i) {
            const plot::PageKind kind = m_doc.page(i).kind();
            if ((kind == plot::PageKind::MultiCurve || kind == plot::PageKind::MultiHistogram)
                && plot::pageKindInfo(kind).keyword.compare(section, Qt::CaseInsensitive) == 0) {
                page = i;
                break;
            }
        }
    }
    activatePage(page);
    QTableView* view = gridView(page);
    if (!view)
        return;
    QAbstractItemModel* model = view->model();
    // The error row is a document row, so row 5 selects view row 4; without one the current row is
    // kept, or row 0.
    int row = result.errorRow >= 1 ? result.errorRow - 1
                                   : (view->currentIndex().isValid() ? view->currentIndex().row() : 0);
    // Kept within the view's rows; an empty grid gives row 0.
    row = std::clamp(row, 0, std::max(0, model->rowCount() - 1));
    // A negative error column selects the whole row; otherwise the single cell, with the column
    // clamped to the grid.
    if (result.errorColumn < 0) {
        view->setCurrentIndex(model->index(row, 0));
        view->selectRow(row);
    } else {
        const int column = std::clamp(result.errorColumn, 0, std::max(0, model->columnCount() - 1));
        view->setCurrentIndex(model->index(row, column));
        view->selectionModel()->select(model->index(row, column), QItemSelectionModel::ClearAndSelect);
    }
    view->scrollTo(view->currentIndex());
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::placePlotWindow()
{
    // The placer receives the editor's rectangle; nothing happens without a plot window or a
    // placer.
    if (m_plotWindow && m_placePlotWindow)
        m_placePlotWindow(geometry());
}

void TLogEditorFrm::SwitchBtnClick()
{
    if (!m_plotWindow)
        return;
    // Unlike the compile road, this command also gives the plot window the focus.
    if (m_plotWindow->isHidden())
        placePlotWindow();
    if (m_plotWindow->isMinimized())
        m_plotWindow->showNormal();
    m_plotWindow->show();
    m_plotWindow->raise();
    m_plotWindow->activateWindow();
}

// ---- view, options, help ----

void TLogEditorFrm::ViewtheCurrentFormat1Click()
{
    // The format file goes to the designer as one argument, so no path can
    // change the command that runs.
    const QString dir = kit::ProgramDir();
    // The designer is looked up without regard to case in the program folder; when not found its
    // plain path is still tried, so the start fails with a code that is reported.
    const QString designer = platform::findFileNoCase(dir, QStringLiteral("Wyvn98")).value_or(QDir(dir).filePath(QStringLiteral("Wyvn98")));
    // The format file goes in the argument list, not in a command line to be split.
    const int code = platform::startProgram(designer, {plot::LogEdSettings.formatFile});
    if (code != platform::StartOk)
        platform::prompter().error(QStringLiteral("Was unable to start Wyvane. Error %1").arg(code));
}

void TLogEditorFrm::OptionsClick(int page)
{
    // On OK the document takes up the terminator the options now hold, and the caption and status
    // follow.
    if (m_dialogs.options(page)) {
        m_doc.setTerminator(plot::LogEdSettings.terminator);
        UpdateCaptionAndStatus();
    }
}

void TLogEditorFrm::PrinterFont1Click()
{
    if (!m_dialogs.printerFont)
        return;
    QString face = plot::LogEdSettings.printFontName;
    int points = plot::LogEdSettings.printFontSize;
    if (!m_dialogs.printerFont(face, points))
        return;
    // The settings' field holds 63 characters of the name.
    plot::LogEdSettings.printFontName = face.left(plot::LogEdFontFieldSize - 1);
    // Sizes outside 1 to the platform's maximum are clamped: 0 points is stored as 1.
    plot::LogEdSettings.printFontSize = std::clamp(points, 1, platform::MaxFontPoints);
}

void TLogEditorFrm::PrintSetup1Click()
{
    // Print setup belongs to the plot window; without one installed the command does nothing.
    if (m_dialogs.printSetup)
        m_dialogs.printSetup();
}

void TLogEditorFrm::ScrollingTabs1Click()
{
    auto& settings = plot::LogEdSettings;
    settings.scrollingTabs = !settings.scrollingTabs;
    ScrollingTabsItem->setChecked(settings.scrollingTabs);
    // Scrolling tabs and multi-line tabs are opposites: turning scrolling on shows the tabs in one
    // row.
    TabPC->setMultiLine(!settings.scrollingTabs);
}

int TLogEditorFrm::activeHelpContext() const
{
    const int index = TabPC->currentIndex();
    // The setup page, or no tab at all, uses the setup page's help context.
    if (index <= 0 || index >= m_doc.pageCount())
        return 63;  // the setup page
    return plot::pageKindInfo(m_doc.page(index).kind()).helpContext;
}

void TLogEditorFrm::WizardBtnClick()
{
    // Each wizard step runs the editor's own command, so it behaves as the menu item does.
    WizardCommands commands;
    commands.settings = [this] { OptionsClick(0); };
    commands.viewFormat = [this] { ViewtheCurrentFormat1Click(); };
    commands.open = [this] { Open1Click(); };
    commands.create = [this] { SelectFormat1Click(); };
    commands.compile = [this] { Compile1Click(); };
    RunWizard(std::move(commands), this, m_dialogs.wizard);
}

void TLogEditorFrm::About1Click()
{
    m_dialogs.about();
}

void TLogEditorFrm::HelpTBtnClick()
{
    plot::showHelpContext(activeHelpContext());
}

void TLogEditorFrm::Tutorial1Click()
{
    const QString dir = kit::ProgramDir();
    // The tutorial is named after the program's base name: a program "Kernavo" would play
    // "Kernavo.dbd".
    const QString tutorial = kit::ExeBaseName() + QStringLiteral(".dbd");
    // The player and the tutorial are both looked up in the program folder without regard to case;
    // a missing one is named in the error and nothing starts.
    const auto player = platform::findFileNoCase(dir, QStringLiteral("Demo.Exe"));
    if (!player) {
        platform::prompter().error(QStringLiteral("Tutorial file missing [Demo.exe]."));
        return;
    }
    if (!platform::findFileNoCase(dir, tutorial)) {
        platform::prompter().error(QStringLiteral("Tutorial file missing [%1].").arg(tutorial));
        return;
    }
    kit::RunProgram(*player, {tutorial});
}

// ---- start ----

void TLogEditorFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame is fitted to the screen on the first show only; later shows keep whatever size the
    // user gave it.
    if (!m_fittedToScreen) {
        m_fittedToScreen = true;
        fitFrameToScreen();
    }
    if (m_batchPending)
        QMetaObject::invokeMethod(this, [this] { runPendingBatch(); }, Qt::QueuedConnection);
}

void TLogEditorFrm::runPendingBatch()
{
    if (!m_batchPending)
        return;
    // Cleared before the run, because RunCommandFile minimizes and restores the window and those
    // show events must not start it again.
    m_batchPending = false;
    RunCommandFile();
    UpdateCaptionAndStatus();
}

}  // namespace plot
