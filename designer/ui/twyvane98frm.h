#pragma once
// TWyvane98Frm: the designer's main window. It shows the three page areas
// of one design (header 1, header 2 and the log body, each with its scroll
// box, under one ruler), the status panel with the grid controls, and
// carries the menu and tool-bar commands. The footer area exists and holds
// its entities but is never shown.
//
// Construction builds the widgets only; FormCreate then reads the settings
// and opens the design, so that tests can set the hooks first.

#include "designer/design/designstate.h"
#include "designer/design/editstate.h"
#include "designer/design/historylist.h"
#include "designer/design/tdesigntool.h"
#include "designer/ui/designwindowlink.h"
#include "platform/printerpage.h"
#include "platform/prompter.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>

class QAction;
class QLabel;
class QPrinter;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace designer {

class AreaPaintBox;
class EntityBoxView;
class PageEditor;
class THRuler;
class TScrollTrack;
class TWDComp;

class TWyvane98Frm : public QMainWindow, public DesignWindowLink {
    Q_OBJECT
public:
    static constexpr int BodyVertRange = 225;
    static constexpr int HeaderVertRange = 1008;
    static constexpr int FooterVertRange = 225;
    static inline const QString Untitled = QStringLiteral("Untitled");

    explicit TWyvane98Frm(QWidget* parent = nullptr);
    ~TWyvane98Frm() override;

    // Replaceable for tests: the printer page (without a printer set up the
    // PDF page chosen in Print Setup), the format-file open dialog and the
    // set-up dialog of a real printer.
    std::function<platform::PrinterPage()> measurePrinterPage;
    // The format-file open dialog gets the folder it starts in.
    std::function<bool(QString& fileName, const QString& folder)> openFormatFile;
    std::function<void(QPrinter& printer)> runPrinterSetup;
    // Whether a printer is set up; without one, printing writes PDF files.
    std::function<bool()> printerAvailable;

    // Settings, geometry and the design to open: the stored current file,
    // or the command line's first argument when it names an existing file.
    void FormCreate(const QStringList& arguments);
    // The same from the process's own argc and argv (as the application
    // object left them). A first argument whose bytes are no name Qt can
    // hold (not UTF-8) would open, and save over, another file: it is
    // refused with a message and the start goes on as without it.
    void FormCreate(int argc, const char* const* argv);

    DesignState& state() { return m_state; }
    const QString& CurrentDesignFile() const { return m_currentDesignFile; }
    int GridSpacing() const { return m_edit.GridSpacing; }
    int PageWidthPixels() const { return m_pageWidthPixels; }
    const HistoryList& History() const { return m_history; }
    const QString& HelpFile() const { return m_helpFile; }
    TDesignTool CurrentTool() const { return m_edit.CurrentTool; }
    TWDComp* SelectedEntity() const { return m_edit.Selected; }
    // The mouse, key and clipboard work on the entities.
    PageEditor* Editor() const { return m_editor; }

    // The commands of the menus, tool bars and status panel
    // (twyvane98frm_commands.cpp, _files.cpp, _printing.cpp).
    void New1Click();
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    void Print1Click();
    void PrintSetup1Click();
    void HistoryListLoad(int index);
    void ShiftHeaderItems1Click();
    void ShowGridClick();
    void SnapClick();
    void ResUDClick(bool up);
    void HeaderPageClick(int page);
    void ShowTutorial1Click();
    void ContentsClick();
    void SelectTool(TDesignTool tool);

    // The page editor's link; tests use the first ones too.
    QWidget* linkWidget() override { return this; }
    AreaPaintBox* areaPaintBox(int area) const override;
    EntityBoxView* viewOf(const TWDComp* box) const override;
    EntityBoxView* showEntity(TWDComp* box) override;
    void dropEntityView(const TWDComp* box) override;
    void PlaceEntity(TWDComp* box) override;
    void UpdateEditState() override;
    int headerPage() const override;
    bool snapping() const override;
    void showLocation(QPoint p) override;
    void showTool(TDesignTool tool) override;
    QString workFolder() const override { return m_workFolder; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // twyvane98frm.cpp: the page areas, the status panel, the start and the
    // entity widgets.
    void buildAreas();
    TScrollTrack* makeArea(int tag, AreaPaintBox*& paintBox, QWidget* parent);
    void buildStatusPanel();
    void startTutorial();
    // The scroll box of a page area (0 body, 1 header 1, 2 header 2, 3 footer).
    TScrollTrack* AreaScroll(int area) const;
    void AreaHorizMove(TScrollTrack* sender);
    // Gives every area the same horizontal reach.
    void fitHorzReach();
    void placeRuler();
    void setCaption();
    void showEntityViews();
    void ClearDesign();
    void saveSettings();

    // twyvane98frm_commands.cpp: the menus and tool bars, the options and
    // help.
    void buildMenus();
    void Inches1Click();
    void IndexClick();
    void repaintAreas();
    void showHelp(const QString& file);

    // twyvane98frm_files.cpp: new, open, save and the recent files.
    // Whether the caller may go on: asks to save unsaved changes.
    bool QuerySave();
    // Reads CurrentDesignFile into a cleared design.
    void LoadDesign();
    // Writes the design to CurrentDesignFile; a failure is shown and the
    // design stays unsaved.
    void SaveDesign();
    // The save dialog of Save and Save As; false on Cancel.
    bool askDesignFileName(const QString& initialName);
    void AddToHistory(const QString& file);

    // twyvane98frm_printing.cpp: the page size from the printer, print set-up
    // and printing.
    void UpdatePageSize();
    // The one printer of the window: the paper and orientation chosen in
    // Print Setup stay on it for measuring and printing.
    QPrinter& printer();
    bool hasPrinter() const;

    DesignState m_state;
    EditState m_edit;
    HistoryList m_history;
    QString m_currentDesignFile = Untitled;
    // The folder of the design being edited, where every file dialog of the
    // window starts; the process's folder until a design is loaded or named.
    // Kept here rather than made the process's current folder, so that no
    // name taken elsewhere changes its meaning when a design is opened.
    QString m_workFolder;
    // The last load stopped early: the design holds only part of its file,
    // so Save asks for the name instead of shrinking that file unasked.
    bool m_partialLoad = false;
    QString m_helpFile;
    int m_pageWidthPixels = 0;
    int m_horizPos = 0;
    bool m_created = false;
    bool m_splitterPlaced = false;
    platform::PageChoice m_pdfPage;  // the page without a printer
    std::unique_ptr<QPrinter> m_printer;
    PageEditor* m_editor = nullptr;
    std::unordered_map<const TWDComp*, EntityBoxView*> m_views;

    // The widgets and actions kept after construction, named as the form
    // names them; each carries its name as object name, which is how tests
    // find it. Those only wired up at construction are not kept.
    QWidget* Panel1 = nullptr;
    THRuler* HRuler1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* HeaderNB = nullptr;
    TScrollTrack* ScrollTrack2 = nullptr;
    TScrollTrack* ScrollTrack3 = nullptr;
    TScrollTrack* BodyScroll = nullptr;
    TScrollTrack* FooterScroll = nullptr;
    AreaPaintBox* Head1PB = nullptr;
    AreaPaintBox* Head2PB = nullptr;
    AreaPaintBox* BodyPB = nullptr;
    AreaPaintBox* FooterPB = nullptr;
    QLabel* XYLocationPNL = nullptr;
    QToolButton* GridBTN = nullptr;
    QToolButton* SnapBTN = nullptr;
    QLabel* ResPNL = nullptr;
    QToolButton* Header1BTN = nullptr;
    QToolButton* Header2BTN = nullptr;
    QLabel* ModifiedPnl = nullptr;

    QAction* HistSepMnu = nullptr;
    QAction* HistMnu[HistoryList::MaxEntries] = {};
    QAction* Cut1 = nullptr;
    QAction* Copy2 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Header11 = nullptr;
    QAction* Header21 = nullptr;
    QAction* Inches1 = nullptr;
    QAction* ShowGrid1 = nullptr;
    QAction* Snap1 = nullptr;
    QAction* ShowTutorial1 = nullptr;
    QAction* ToolActions[20] = {};  // by TDesignTool
};

}  // namespace designer
