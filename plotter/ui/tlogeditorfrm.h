#pragma once
// TLogEditorFrm: the plotting program's main window, the editor of one log
// data file shown as spreadsheet pages. The pages are thin views over a
// plot::DataDocument; every rule about pages and cells lives there.

#include "plotter/compiler/compileerrors.h"
#include "plotter/datafile/datadocument.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/ui/checkedcelldelegate.h"
#include "plotter/ui/plotwindowlink.h"
#include "platform/ui/pagecontrol.h"

#include <QAbstractTableModel>
#include <QMainWindow>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPainter;
class QMenu;
class QPlainTextEdit;
class QTableView;

namespace plot {

class TTextViewFrm;
struct FillRequest;

class BatchOutput;

// Shows one page's grid: data rows of the model are rows 1.. of the grid.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataGridModel(DataDocument& doc, int pageIndex, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The page is being replaced: from now on the model shows nothing and
    // stores nothing.
    void detach();
    // The document's page changed behind the model's back (rows added,
    // cells filled): the views catch up.
    void refresh();

signals:
    void cellEdited();

private:
    const DataGrid* grid() const;

    DataDocument& m_doc;
    int m_page;
    int m_rows = 0;  // the rows the views know of
};

// The modal dialogs the editor's commands open. The editor starts with the
// program's own; tests replace them with scripted answers.
class TWizardFrm;

struct EditorDialogs {
    // The depth dialog: true on OK (the settings then hold top and bottom).
    std::function<bool(int helpContext)> depth;
    // The options dialog opened on page 0, 1 or 2: true on OK.
    std::function<bool(int page)> options;
    // The entity name dialog: true on OK with name changed.
    std::function<bool(QString& name, const QString& caption)> entityName;
    // The format-file open dialog: true on OK with fileName set.
    std::function<bool(QString& fileName, int helpContext)> formatFile;
    // The printer set-up, which the plot window owns (it makes the page
    // image for the printer); nothing happens while none is installed.
    std::function<void()> printSetup;
    // The batch list dialog: true on "&Go" with the list to compile and the
    // list file it was last loaded from or saved to (empty when none).
    std::function<bool(std::vector<plot::TBatchObj>& items, QString& listFile)> batchList;
    // Opens the batch log with the desktop once a batch run has written
    // it; false when the desktop could not (the program's own viewer
    // shows it then).
    std::function<bool(const QString& fileName)> openBatchLog;
    // Shows the wizard (modal) and returns when it is closed.
    std::function<void(TWizardFrm& wizard)> wizard;
    // The about box.
    std::function<void()> about;

    // The grid commands' dialogs.
    std::function<bool(FillRequest& request, const QString& word)> fill;
    std::function<int()> appendRows;  // 0 on Cancel
    // refusal: why the text cannot be stored (empty when it can); the
    // dialog stays open while it refuses.
    std::function<bool(QString& text, const std::function<QString(const QString&)>& refusal)> longText;
    std::function<bool(QStringList& keywords, QPoint& position)> percentHeaders;
    std::function<bool(QStringList& headers)> multiColumnHeaders;
    // The text view, shown modally: true when closed keeping the changes.
    std::function<bool(TTextViewFrm& view)> textView;
    // Printing goes to a PDF file when there is no printer.
    std::function<bool()> printerAvailable;
    // The paper and orientation chosen in Print Setup.
    std::function<QPageLayout()> printPageLayout;
    // The font dialog for the grid font for printing: the face name and
    // the size in points, in and out.
    std::function<bool(QString& face, int& points)> printerFont;

    // The pickers of the symbol library and the keyword file, which live
    // above the editor; the program sets them. Without them a double click
    // edits the cell as any other.
    // The symbol picker: library and number in and out, true on OK.
    std::function<bool(QString& library, int& number)> selectSymbol;
    // Shows the keyword selector beside the editor (mode 1 lithology, 2
    // material) with keyword preselected; take receives each keyword the
    // user picks there.
    std::function<void(const QString& keyword, int mode, std::function<void(const QString&)> take)> showKeySelector;
    std::function<void()> closeKeySelector;
    // Draws symbol number of the library into rect, in black.
    std::function<void(QPainter& painter, const QRect& rect, const QString& library, int number)> drawSymbol;
};

class TLogEditorFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TLogEditorFrm(QWidget* parent = nullptr);
    ~TLogEditorFrm() override;

    // The command line's first argument: a data file to open, or "BATCH="
    // with a batch command file.
    void openCommandLine(const QStringList& arguments);
    // The same from the process's own argc and argv (as the application
    // object left them): a first argument whose bytes are no name Qt can
    // hold (not UTF-8) would open or save another file, and is refused as
    // an invalid parameter.
    void openCommandLine(int argc, const char* const* argv);

    plot::DataDocument& document() { return m_doc; }
    const QString& fileName() const { return m_fileName; }
    bool batchPending() const { return m_batchPending; }
    void setPlotWindowLink(plot::PlotWindowLink* link) { m_plotLink = link; }
    // The plot window itself, brought up after a compile and by the switch
    // button; place puts a hidden one beside the editor's rectangle.
    void setPlotWindow(QWidget* window, std::function<void(const QRect& editor)> place)
    {
        m_plotWindow = window;
        m_placePlotWindow = std::move(place);
    }
    EditorDialogs& dialogs() { return m_dialogs; }
    // Runs what the command line asked for once the window is up (the
    // batch command file).
    void runPendingBatch();
    // The batch command file of the command line: loads its data file,
    // changes the settings, and compiles and shows the log when it asks.
    void RunCommandFile();
    // Where a batch list run's compiled logs are counted and printed (the
    // plot window's printer); without one they are printed to PDF files.
    void setBatchOutput(plot::BatchOutput* output) { m_batchOutput = output; }

    // File commands.
    void New1Click();
    // True when a data file was opened.
    bool Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void HistMnuClick(int entry);
    void Exit1Click();
    // True when the caller may go on (saved, or the user said No).
    bool askSaveModifications();

    // Data commands.
    void InsertANewpage(plot::PageKind kind);
    void AddanEditText1Click();
    void EditEntityNameClick();
    void DeleteCurrPage();
    // True when a template was built from a format.
    bool SelectFormat1Click();
    void WizardBtnClick();
    void About1Click();
    // Log, view, options and help commands.
    void Compile1Click();
    void BatchCompile1Click();
    void ViewtheCurrentFormat1Click();
    void OptionsClick(int page);
    void ScrollingTabs1Click();
    void Tutorial1Click();
    void PrintSetup1Click();
    // Help on the active page (no help files are installed).
    void HelpTBtnClick();
    int activeHelpContext() const;
    void SwitchBtnClick();

    // Grid editing: act on the active page's grid.
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void SelectAll1Click();
    void FillDepthColumn1Click();
    void FillIntervalColumn1Click();
    void AppendRows1Click();
    void EditPercentageHeaders1Click();
    void EditMultiColumnHeaders1Click();
    // Enables the pop-up menu's items for the active grid.
    void GridPopupMnuPopup();
    // Enter or a double click on the active grid's current cell.
    void GRIDDblClick();
    void GridDeleteKey();
    // Prints the pages as the text of a data file.
    void Print1Click();
    void PrinterFont1Click();
    // Edits the pages as the text of a data file.
    void TextView1Click();
    QMenu* GridPopupMnu = nullptr;

    // Reads fileName into a fresh document and shows it; the old pages
    // and file name stay when it cannot be read. False on failure (reported).
    bool loadFile(const QString& fileName);
    static void addRecentFile(const QString& fileName);

    // Widgets, named as the tests and the status bar need them.
    platform::PageControl* TabPC = nullptr;
    QPlainTextEdit* CommentsMem = nullptr;
    QTableView* gridView(int pageIndex) const;
    QLabel* statusPanel(int i) const { return m_panels.at(size_t(i)); }
    QMenu* FileMenu = nullptr;
    QMenu* DataMenu = nullptr;
    QAction* EditEntityNameItem = nullptr;
    QAction* DeletePageItem = nullptr;
    QAction* ScrollingTabsItem = nullptr;
    std::vector<QAction*> HistoryItems;

    void UpdateCaptionAndStatus();
    void UpdateHistoryMenu();
    // Rebuilds every tab from the document, activating its active page.
    void RebuildPages();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The saved window rectangle, or a default one, within the screen.
    void placeOnScreen();
    void fitFrameToScreen();
    void buildMenus();
    void buildToolBar();
    // Runs handler on the action's trigger once the cell being typed in is
    // left: the one road of every menu, tool bar and pop-up command.
    void connectCommand(QAction* action, std::function<void()> handler);
    QAction* addCommand(QMenu* menu, const QString& caption, std::function<void()> handler);
    bool saveTo(const QString& fileName);
    void markModified();
    void onTabChanged(int index);
    void updateDataMenu();
    void activatePage(int index);
    // Activates and selects the place a failed compile names.
    void showCompileError(const plot::CompileResult& result);
    // The compile road after the depths are settled: pages to the temporary
    // data file, compile, errors shown, the plot window brought up. True
    // when the log compiled. A failed page check ends the road only where
    // pageCheckStops: a batch command file's run compiles on after it.
    bool compileShownPages(bool pageCheckStops = true);
    void placePlotWindow();
    // Ends the typing in a cell, storing what was typed, before the pages
    // are written or rebuilt. False when an open cell editor holds a text
    // its cell refuses: it stays open with the text, the user has been
    // told why, and the command must stop.
    [[nodiscard]] bool finishCellEditing();
    // Column widths from the headers and the keywords a column may hold.
    void sizeColumns(QTableView* view, const plot::DataPage& page, int keywordWidth);
    void buildGridPopup();
    // The grid events of a new page's grid.
    void connectGrid(QTableView* view, int pageIndex);
    // The active page and its grid; nullptr when there is none.
    QTableView* activeGrid() const;
    // The cells of the active grid's selection, as (top, left, bottom,
    // right) in document rows and columns; the current cell when nothing is
    // selected. False when the grid has no cells.
    bool selectionRect(QTableView* view, int& top, int& left, int& bottom, int& right) const;
    // The model shows what the document now holds (rows added, cells changed).
    void refreshGrid(int pageIndex);
    void fillColumn(bool intervals);
    // Stores text into a cell of the document, reporting a refused text.
    bool storeCell(int pageIndex, int row, int column, const QString& text);
    // What the cell editors of a page refuse.
    plot::CellRefusal cellRefusal(int pageIndex);
    QString gridSelectionText(bool clear);
    int m_lastTab = -1;

    plot::DataDocument m_doc;
    QString m_fileName;
    // The file was read with lines dropped: saving over it asks first.
    bool m_partialLoad = false;
    bool m_closing = false;
    bool m_batchPending = false;
    QString m_batchFile;
    QString m_commandLine;  // the whole command line, for the batch report
    plot::BatchOutput* m_batchOutput = nullptr;
    QString m_templateFormatFile;
    // Guarded: a view of pages being replaced is gone as soon as Qt
    // deletes it, and nothing may reach it through this list.
    std::vector<QPointer<QTableView>> m_views;
    std::vector<QLabel*> m_panels;
    QAction* m_historySeparator = nullptr;
    plot::PlotWindowLink* m_plotLink = nullptr;
    QPointer<QWidget> m_plotWindow;
    std::function<void(const QRect&)> m_placePlotWindow;
    EditorDialogs m_dialogs;
    bool m_rebuilding = false;
    bool m_fittedToScreen = false;
};

}  // namespace plot
