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

class AreaPaintBox;
class EntityBoxView;
class PageEditor;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPrinter;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class THRuler;
class TScrollTrack;

namespace designer {
class TWDComp;
}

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
    std::function<bool(QString& fileName)> openFormatFile;
    std::function<void(QPrinter& printer)> runPrinterSetup;
    // Whether a printer is set up; without one, printing writes PDF files.
    std::function<bool()> printerAvailable;

    // Settings, geometry and the design to open: the stored current file,
    // or the command line's first argument when it names an existing file.
    void FormCreate(const QStringList& arguments);

    designer::DesignState& state() { return m_state; }
    const QString& CurrentDesignFile() const { return m_currentDesignFile; }
    int GridSpacing() const { return m_edit.GridSpacing; }
    int PageWidthPixels() const { return m_pageWidthPixels; }
    const designer::HistoryList& History() const { return m_history; }
    const QString& HelpFile() const { return m_helpFile; }
    TDesignTool CurrentTool() const { return m_edit.CurrentTool; }
    designer::TWDComp* SelectedEntity() const { return m_edit.Selected; }
    // The mouse, key and clipboard work on the entities.
    PageEditor* Editor() const { return m_editor; }
    // The widget that shows an entity; nullptr when it has none.
    EntityBoxView* ViewOf(const designer::TWDComp* box) const { return viewOf(box); }
    // The scroll box of a page area (0 body, 1 header 1, 2 header 2, 3 footer).
    TScrollTrack* AreaScroll(int area) const;
    AreaPaintBox* AreaPaintBoxOf(int area) const;

    // Commands.
    void New1Click();
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    void Print1Click();
    void ShiftHeaderItems1Click();
    void PrintSetup1Click();
    void HistoryListLoad(int index);
    void ShowGridClick();
    void SnapClick();
    void ResUDClick(bool up);
    void HeaderPageClick(int page);
    void Inches1Click();
    void ShowTutorial1Click();
    void ContentsClick();
    void IndexClick();
    void SelectTool(TDesignTool tool);

    // Whether the caller may go on: asks to save unsaved changes.
    bool QuerySave();
    void UpdateEditState();
    void UpdatePageSize();
    void AddToHistory(const QString& file);
    // Reads CurrentDesignFile into a cleared design.
    void LoadDesign();
    // Writes the design to CurrentDesignFile; a failure is shown and the
    // design stays unsaved.
    void SaveDesign();
    void ClearDesign();
    // Puts the entity's widget at its stored place on its area.
    void PlaceEntity(designer::TWDComp* box) { placeEntity(box); }

    // The page editor's link.
    QWidget* linkWidget() override { return this; }
    AreaPaintBox* areaPaintBox(int area) const override { return AreaPaintBoxOf(area); }
    EntityBoxView* viewOf(const designer::TWDComp* box) const override;
    EntityBoxView* showEntity(designer::TWDComp* box) override;
    void dropEntityView(const designer::TWDComp* box) override;
    void placeEntity(designer::TWDComp* box) override;
    void updateEditState() override { UpdateEditState(); }
    int headerPage() const override;
    bool snapping() const override;
    void showLocation(QPoint p) override;
    void showTool(TDesignTool tool) override;

    // Widgets, named as the form names them.
    QToolBar* MainToolBar = nullptr;
    QToolBar* ToolBar = nullptr;
    QWidget* Panel1 = nullptr;
    THRuler* HRuler1 = nullptr;
    QTabWidget* HeaderNB = nullptr;
    TScrollTrack* ScrollTrack2 = nullptr;
    AreaPaintBox* Head1PB = nullptr;
    TScrollTrack* ScrollTrack3 = nullptr;
    AreaPaintBox* Head2PB = nullptr;
    QSplitter* Splitter1 = nullptr;
    TScrollTrack* BodyScroll = nullptr;
    AreaPaintBox* BodyPB = nullptr;
    QWidget* Splitter2 = nullptr;
    QWidget* StatusPNL = nullptr;
    TScrollTrack* FooterScroll = nullptr;
    AreaPaintBox* FooterPB = nullptr;
    QLabel* XYLocationPNL = nullptr;
    QToolButton* GridBTN = nullptr;
    QToolButton* SnapBTN = nullptr;
    QLabel* ResPNL = nullptr;
    QWidget* ResUD = nullptr;
    QToolButton* ResUpBtn = nullptr;
    QToolButton* ResDownBtn = nullptr;
    QToolButton* Header1BTN = nullptr;
    QToolButton* Header2BTN = nullptr;
    QLabel* ModifiedPnl = nullptr;
    QToolButton* PrevEntBtn = nullptr;
    QToolButton* NextEntBtn = nullptr;

    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Saveas1 = nullptr;
    QAction* PrintSetup1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* HistSepMnu = nullptr;
    QAction* HistMnu[designer::HistoryList::MaxEntries] = {};
    QAction* Cut1 = nullptr;
    QAction* Copy2 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* SendToBack1 = nullptr;
    QAction* ViewEntityList1 = nullptr;
    QAction* Header11 = nullptr;
    QAction* Header21 = nullptr;
    QAction* ShiftHeaderItems1 = nullptr;
    QAction* Inches1 = nullptr;
    QAction* ShowGrid1 = nullptr;
    QAction* Snap1 = nullptr;
    QAction* ShowTutorial1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* Index1 = nullptr;
    QAction* AboutWyvaner1 = nullptr;
    QAction* ToolActions[20] = {};  // by TDesignTool

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenus();
    void buildToolBars();
    void buildAreas();
    void buildStatusPanel();
    TScrollTrack* makeArea(int tag, AreaPaintBox*& paintBox, QWidget* parent);
    void AreaHorizMove(TScrollTrack* sender);
    void placeRuler();
    void repaintAreas();
    void setCaption();
    // The save dialog of Save and Save As; false on Cancel.
    bool askDesignFileName(const QString& initialName);
    void startTutorial();
    void saveSettings();
    void showEntityViews();
    void showHelp(const QString& file);

    designer::DesignState m_state;
    designer::HistoryList m_history;
    QString m_currentDesignFile = Untitled;
    // The last load stopped early: the design holds only part of its file,
    // so Save asks for the name instead of shrinking that file unasked.
    bool m_partialLoad = false;
    QString m_helpFile;
    designer::EditState m_edit;
    int m_pageWidthPixels = 0;
    int m_horizPos = 0;
    bool m_created = false;
    bool m_splitterPlaced = false;
    platform::PageChoice m_pdfPage;  // the page without a printer
    // The one printer of the window: the paper and orientation chosen in
    // Print Setup stay on it for measuring and printing.
    QPrinter& printer();
    bool hasPrinter() const;
    std::unique_ptr<QPrinter> m_printer;
    QActionGroup* m_toolGroup = nullptr;
    PageEditor* m_editor = nullptr;
    std::unordered_map<const designer::TWDComp*, EntityBoxView*> m_views;
};
