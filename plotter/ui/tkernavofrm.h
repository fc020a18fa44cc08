#pragma once
// TKernavoFrm: the plot window. Shows a compiled log one page at a time,
// pages through it, prints it, saves and opens compiled logs and exports the
// current page (bitmap, JPEG, metafile). The work is done by plot::PlotView;
// this window holds the widgets, the printer and the questions.
//
// Every dialog the window would run modally goes through a replaceable
// chooser below, so that tests drive the commands without a modal loop;
// messages and file dialogs go through platform::prompter().

#include "platform/prompter.h"
#include "plotter/render/plotview.h"
#include "plotter/ui/plotwindowlink.h"
#include "plotter/ui/tjpegoptsfrm.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace platform {
class Canvas;
class PainterCanvas;
}

namespace plot {

class TKernavoFrm : public QMainWindow, public plot::PlotWindowLink {
    Q_OBJECT
public:
    // loadSettings: read the plotting settings from the program folder first
    // (the program does; tests that set the settings themselves do not).
    explicit TKernavoFrm(QWidget* parent = nullptr, bool loadSettings = true);
    ~TKernavoFrm() override;

    // The editor's side of the compile.
    bool checkPrinterAndPage() override { return CheckPageSetup(); }
    bool askSavePlot() override { return AskSavePlot(); }
    // Shows the freshly compiled log: pages counted, page 1 drawn, caption
    // "Kernavo98 - UNTITLED", the plot not saved, the window shown.
    void showCompiledLog(const QString& outputFile) override;
    void compileFailed() override;

    bool CheckPageSetup();
    // Count the pages of the current log and draw the current page.
    bool CountPages();
    void ShowPage();
    bool AskSavePlot();

    void Open1Click();
    void SaveAs1Click();
    // Without the dialog (the batch compile) every page is printed once.
    void Print1Click(bool showDialog = true);
    void PrintSetup1Click();
    void WMF1Click();
    void BMP1Click();
    void JPEG1Click();
    void Copy1Click();
    void PageDownBTNClick();
    void PageUpBTNClick();
    void PageNumBTNClick();
    void BackToEditBTNClick();
    void Contents1Click();
    void N4Click();

    // Places the window 25 pixels right of and below the editor, no larger
    // than the screen leaves room for (not when maximized).
    void placeBelowEditor(const QRect& editorGeometry);

    plot::PlotView& view() { return m_view; }
    const QString& outputFile() const { return m_view.outputFile(); }
    // The output file of the next compile ("~Kernav.lp$" in the work folder).
    void setOutputFile(const QString& file) { m_view.setOutputFile(file); }
    bool plotSaved() const { return m_plotSaved; }
    void setPlotSaved(bool saved) { m_plotSaved = saved; }
    bool hasPrinter() const;
    // The paper and orientation of printing to PDF files (no printer).
    const platform::PageChoice& pdfPage() const { return m_pdfPage; }
    QPageLayout pdfLayout() const;
    // The printer of the print commands (the batch run prints on it too).
    QPrinter& currentPrinter() { return printer(); }
    // The hidden paint box: the editor's compile measures and wraps texts on it.
    platform::Canvas* measureCanvas() const;

    // Choosers for the modal dialogs; the defaults run the dialogs.
    struct PrintChoice {
        int firstPage = 0;  // 0-based
        int lastPage = 0;
        int copies = 1;
    };
    std::function<std::optional<PrintChoice>(QPrinter& printer, int lastPage, int copies)> choosePrint;
    std::function<bool(QPrinter& printer)> runPrinterSetup;
    std::function<std::optional<int>(int currentPage, int lastPage)> chooseGotoPage;
    // Index into plot::BitmapDepths.
    std::function<std::optional<int>(int depthIndex)> chooseBitmapDepth;
    std::function<std::optional<JpegOptions>(const JpegOptions& start)> chooseJpegOptions;
    // Index into plot::MetafileChoices.
    std::function<std::optional<int>()> chooseMetafileMode;
    // Whether the system has a printer; where it has none the window works
    // on a Letter page and prints to PDF files.
    std::function<bool()> printerAvailable;
    // Brings the data editor to the front.
    std::function<void()> backToEditor;

    // Widgets, named as the tests need them.
    QLabel* Image1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* PagePNL = nullptr;
    QAction* FileOpenBtn = nullptr;
    QAction* SaveBtn = nullptr;
    QAction* CopyBtn = nullptr;
    QAction* PageDownBtn = nullptr;
    QAction* PageUpBtn = nullptr;
    QAction* PageNumBtn = nullptr;
    QAction* BackToEditBtn = nullptr;
    QAction* HelpBtn = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* PrintSetup1 = nullptr;
    QAction* WMF1 = nullptr;
    QAction* BMP1 = nullptr;
    QAction* JPEG1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* PageDown1 = nullptr;
    QAction* PageUp1 = nullptr;
    QAction* GoToPage1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenusAndToolBar();
    void updatePageControls();
    void setLogCommandsEnabled(bool enabled);
    void showPageImage();
    QPrinter& printer();
    // A PDF file name for printing without a printer; nothing on Cancel.
    std::optional<QString> askPdfFile();

    plot::PlotView m_view;
    std::unique_ptr<QPrinter> m_printer;
    // The hidden paint box: measures text for the metafile export.
    QImage m_measureImage;
    std::unique_ptr<platform::PainterCanvas> m_measureCanvas;
    bool m_plotSaved = true;
    // The program's window keeps its rectangle in the settings file.
    bool m_savesSettings = false;
    int m_copies = 1;
    platform::PageChoice m_pdfPage;
    int m_depthIndex = plot::DefaultBitmapDepthIndex;
    JpegOptions m_jpeg;
};

}  // namespace plot
