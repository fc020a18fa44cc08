// The designer window's menus and tool bars, the options of the status
// panel and the Options menu, and help.

#include "designer/ui/twyvane98frm.h"

#include "designer/design/gridspacing.h"
#include "designer/design/headerextents.h"
#include "designer/ui/areapaintbox.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/pageeditor.h"
#include "designer/ui/thruler.h"
#include "designer/ui/tshifthedlg.h"
#include "kit/programdirs.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/tproginfoform.h"
#include "platform/prompter.h"
#include "platform/ui/toolimages.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace designer {

namespace {

// A tool-bar glyph: the tool's short name in a small box.
QIcon glyph(const QString& text)
{
    // The pixmap is 26 by 22 pixels, the icon size the Tools bar sets in addToolBars, so the glyph
    // fills its button without being scaled.
    QPixmap pm(26, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    // Glyph texts of three or more characters, such as "Lit" or "Pic", get 9-pixel text so they
    // fit the 26-pixel width; one- and two-character glyphs get 11 pixels.
    f.setPixelSize(text.size() > 2 ? 9 : 11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}

// One row per drawing tool. The button field becomes the action's object name, which is how tests
// find it. The glyph is the tool-bar text, the hint is both label and tool tip, and the header
// flag picks the Tools submenu: true for Header Items, false for Log Body Items.
struct ToolEntry {
    TDesignTool tool;
    const char* button;
    const char* glyph;
    const char* hint;
    const char* menuText;  // empty for the arrow, which has no menu item
    bool header;
};

// The tools in the order of the tool bar.
const ToolEntry kTools[] = {
    {dtArrow, "ArrowTB", "\u2196", "Edit Pointer", "", false},
    {dtStaticText, "StaticTextTB", "T", "Header: Static Text", "&Static Text...", true},
    {dtEditText, "EditTextTB", "ET", "Header: Edit Text", "&Edit Text...", true},
    {dtHeaderLine, "HeadLineTB", "\u2572", "Header: Line", "&Line...", true},
    {dtHeaderRect, "HeadRectTB", "\u25a1", "Header: Rectangle", "&Rectangle...", true},
    {dtHeaderPicture, "HeadPictTB", "Pic", "Header:  Picture (WMF or BMP)", "&Picture...", true},
    {dtHeaderPattern, "HPatternBtn", "HP", "Header: Pattern", "&Pattern...", true},
    {dtHeaderSymbol, "HSymbolBtn", "HS", "Header: Symbol", "&Symbol...", true},
    {dtLithology, "LithPatTB", "Lit", "Log Body: Lithology Pattern Column", "&Lithology Pattern Column...", false},
    {dtDescription, "LithDescTB", "Des", "Log Body: Lithology Description Column", "Lithology &Description Column...", false},
    {dtScaleBar, "ScaleBarTB", "Sc", "Log Body: Scale bar.", "&Scale Bar...", false},
    {dtCurve, "CurveTB", "Cv", "Log Body: Curve Column", "&Curve Column...", false},
    {dtHistogram, "HistTB", "Hi", "Log Body: Histogram Column", "&Histogram Column...", false},
    {dtTextColumn, "TextColTB", "TC", "Log Body: Text Column", "&Text Column...", false},
    {dtPercent, "PercentTB", "P%", "Log Body: Pattern Percent", "&Pattern Percent Column...", false},
    {dtSymbolColumn, "SymbolTB", "Sy", "Log Body: Symbol Column", "S&ymbol Column...", false},
    {dtFillBar, "FillTB", "Fi", "Log Body: Fillbar Column", "&Fill Column...", false},
    {dtBodyLine, "BodyLineTB", "|", "Log Body: Vertical Line", "&Vertical Line...", false},
    {dtBitmapColumn, "BitmapColTB", "Bm", "Log Body: Bitmap Column", "&Bitmap Column...", false},
    {dtWellColumn, "WellConstBtn", "We", "Well Construction", "&Well Construction Column...", false},
};

// The menu items that the main tool bar repeats.
struct MainButtons {
    // Filled by position in a brace list at the end of buildMenus, so the order of these fields
    // must match the order of the actions given there.
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* Copy2;
    QAction* Cut1;
    QAction* Paste1;
    QAction* ViewEntityList1;
    QAction* Contents1;
    QAction* Exit1;
};

// Builds the Main bar and, on its own row below it, the Tools bar. toolActions is indexed by
// TDesignTool and is read for every kTools row, so it must be called after buildMenus has created
// the tool actions.
void addToolBars(QMainWindow& window, const MainButtons& items, QAction* const* toolActions)
{
    QToolBar* mainBar = window.addToolBar(QObject::tr("Main"));
    mainBar->setObjectName(QStringLiteral("MainToolBar"));
    mainBar->setMovable(false);
    using platform::ToolImage;
    // Each main button is its own action that forwards its trigger to the menu item. The command
    // therefore runs once from either place, and the handler sees the menu item as its sender.
    auto button = [&](const char* name, ToolImage image, const char* hint, QAction* item) {
        QAction* a = mainBar->addAction(platform::toolImage(image), QString::fromLatin1(hint));
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(hint));
        QObject::connect(a, &QAction::triggered, item, &QAction::trigger);
        // The button follows its menu item's availability.
        a->setEnabled(item->isEnabled());
        // Without this connection, a menu item disabled later would leave its button still
        // clickable.
        QObject::connect(item, &QAction::enabledChanged, a, &QAction::setEnabled);
    };
    button("NewFileBtn", ToolImage::New, "Start a new log design.", items.New1);
    button("OpenFileBtn", ToolImage::Open, "Open an existing log design.", items.Open1);
    button("SaveFileBtn", ToolImage::Save, "Save the current log design.", items.Save1);
    mainBar->addSeparator();
    button("CopyTb", ToolImage::Copy, "Copy the currently selected log entity to a buffer.", items.Copy2);
    button("CutTb", ToolImage::Cut, "Copy the currently selected entity to a buffer and delete the original.", items.Cut1);
    button("PasteTb", ToolImage::Paste, "Paste a copied entity into the design from the buffer.", items.Paste1);
    mainBar->addSeparator();
    button("EntListBtn", ToolImage::List, "View a list of the entities in the current design.", items.ViewEntityList1);
    button("HelpBtn", ToolImage::Help, "Open the Wyvaner help.", items.Contents1);
    button("ExitBtn", ToolImage::Exit, "Close Wyvaner.", items.Exit1);

    // The break puts the Tools bar on a new row under the Main bar rather than beside it.
    window.addToolBarBreak();
    QToolBar* toolBar = window.addToolBar(QObject::tr("Tools"));
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(26, 22));
    // The order of kTools is the button order; the actions themselves are owned and wired in
    // buildMenus.
    for (const ToolEntry& t : kTools)
        toolBar->addAction(toolActions[t.tool]);
}

}  // namespace

// Menus are added in the order File, Edit, Tools, Options, Help. The tool actions are made before
// addToolBars at the end, because the Tools bar is filled from ToolActions.
void TWyvane98Frm::buildMenus()
{
    // A default-constructed key sequence is empty, so items given no key get no shortcut. The
    // history items pass an empty name and are renamed right after.
    auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Makes an action checkable with a starting state and returns it, so it can wrap an add call.
    auto check = [](QAction* a, bool on) {
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* New1 = add(file, "New1", tr("&New"), [this] { New1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* Open1 = add(file, "Open1", tr("&Open..."), [this] { Open1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* Save1 = add(file, "Save1", tr("&Save"), [this] { Save1Click(); });
    add(file, "Saveas1", tr("Save &as..."), [this] { Saveas1Click(); });
    file->addSeparator();
    add(file, "PrintSetup1", tr("P&rint Setup..."), [this] { PrintSetup1Click(); });
    add(file, "Print1", tr("&Print"), [this] { Print1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    QAction* Exit1 = add(file, "Exit1", tr("E&xit"), [this] { close(); });
    // The separator's visibility, like that of the history items below, is set by AddToHistory
    // from the number of entries.
    HistSepMnu = file->addSeparator();
    HistSepMnu->setObjectName(QStringLiteral("HistSepMnu"));
    // All MaxEntries items are made up front, each bound to its fixed index k. AddToHistory later
    // shows as many as the list holds and sets their text; for example, with two entries Hist1Mnu
    // and Hist2Mnu show and the rest are hidden.
    for (int k = 0; k < HistoryList::MaxEntries; ++k) {
        HistMnu[k] = add(file, "", QString(), [this, k] { HistoryListLoad(k); });
        HistMnu[k]->setObjectName(QStringLiteral("Hist%1Mnu").arg(k + 1));
    }

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The Edit commands reach m_editor only when triggered, so the editor must exist before the
    // first of them fires, not before this runs.
    Cut1 = add(edit, "Cut1", tr("Cu&t"), [this] { m_editor->Cut1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy2 = add(edit, "Copy2", tr("&Copy"), [this] { m_editor->Copy2Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = add(edit, "Paste1", tr("&Paste"), [this] { m_editor->Paste1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    add(edit, "Delete1", tr("&Delete"), [this] { m_editor->DeleteSelectedEntity(); }, QKeySequence(Qt::Key_Delete));
    add(edit, "SendToBack1", tr("&Send To Back"), [this] { m_editor->SendToBack(); });
    edit->addSeparator();
    QAction* ViewEntityList1 = add(edit, "ViewEntityList1", tr("&View Entity List"), [this] { m_editor->ViewEntityList(); });

    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    QMenu* headerItems = tools->addMenu(tr("&Header Items"));
    QMenu* bodyItems = tools->addMenu(tr("&Log Body Items"));
    // In an exclusive group, checking one tool action unchecks the others, so at most one tool
    // button is shown pressed.
    auto* toolGroup = new QActionGroup(this);
    toolGroup->setExclusive(true);
    for (const ToolEntry& t : kTools) {
        auto* a = new QAction(glyph(QString::fromUtf8(t.glyph)), QString::fromLatin1(t.hint), this);
        a->setObjectName(QString::fromLatin1(t.button));
        a->setToolTip(QString::fromLatin1(t.hint));
        a->setCheckable(true);
        toolGroup->addAction(a);
        // Copied out of the row so that each lambda holds its own tool value.
        const TDesignTool tool = t.tool;
        connect(a, &QAction::triggered, this, [this, tool] { SelectTool(tool); });
        // ToolActions has 20 slots and kTools has 20 rows, so every tool value used here must be
        // below 20.
        ToolActions[tool] = a;
        // Only the arrow has empty menu text; it gets a tool-bar button but no menu item. The menu
        // item is a plain action outside the group that calls the same SelectTool.
        if (*t.menuText) {
            QAction* item = (t.header ? headerItems : bodyItems)->addAction(tr(t.menuText));
            connect(item, &QAction::triggered, this, [this, tool] { SelectTool(tool); });
        }
    }
    // The arrow is the starting tool, so its button starts pressed.
    ToolActions[dtArrow]->setChecked(true);

    QMenu* options = menuBar()->addMenu(tr("&Options"));
    // Header 1 is the starting page, so its item starts checked and Header 2's does not. These two
    // items are not in a group; HeaderPageClick sets both of them each time.
    Header11 = check(add(options, "Header11", tr("Header 1"), [this] { HeaderPageClick(0); }), true);
    Header21 = check(add(options, "Header21", tr("Header 2"), [this] { HeaderPageClick(1); }), false);
    add(options, "ShiftHeaderItems1", tr("Shift Header Items"), [this] { ShiftHeaderItems1Click(); });
    options->addSeparator();
    Inches1 = check(add(options, "Inches1", tr("Inches"), [this] { Inches1Click(); }), true);
    ShowGrid1 = check(add(options, "ShowGrid1", tr("Show &Grid"), [this] { ShowGridClick(); }, QKeySequence(Qt::CTRL | Qt::Key_G)), true);
    // Ctrl+S toggles snapping; Save has no shortcut.
    Snap1 = check(add(options, "Snap1", tr("&Snap"), [this] { SnapClick(); }, QKeySequence(Qt::CTRL | Qt::Key_S)), true);
    ShowTutorial1 = check(add(options, "ShowTutorial1", tr("Show &Tutorial On Startup"), [this] { ShowTutorial1Click(); }), true);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* Contents1 = add(help, "Contents1", tr("&Contents"), [this] { ContentsClick(); });
    add(help, "Index1", tr("Index..."), [this] { IndexClick(); });
    help->addSeparator();
    add(help, "AboutWyvaner1", tr("About Wyvaner..."),
        [] { kit::ShowAboutBox(kit::ExecutableBase(), QStringLiteral("Wyvane98")); });

    // The brace list fills MainButtons by position: New1, Open1, Save1, Copy2, Cut1, Paste1,
    // ViewEntityList1, Contents1, Exit1.
    addToolBars(*this, {New1, Open1, Save1, Copy2, Cut1, Paste1, ViewEntityList1, Contents1, Exit1}, ToolActions);
}

void TWyvane98Frm::repaintAreas()
{
    // All four areas get the same grid state and spacing, the hidden footer included, so the
    // footer stays in step if it is ever shown.
    for (AreaPaintBox* pb : {BodyPB, Head1PB, Head2PB, FooterPB})
        pb->setGrid(ShowGrid1->isChecked(), m_edit.GridSpacing);
}

void TWyvane98Frm::ShowGridClick()
{
    // The menu item toggles itself when chosen; the button follows it.
    if (sender() != ShowGrid1)
        ShowGrid1->setChecked(!ShowGrid1->isChecked());
    // Whatever the sender, ShowGrid1 now holds the new state, and both the status-panel button and
    // the area grids take it from there.
    GridBTN->setChecked(ShowGrid1->isChecked());
    repaintAreas();
}

void TWyvane98Frm::SnapClick()
{
    // Same toggle rule as ShowGridClick: Snap1 holds the snap state and SnapBTN mirrors it.
    // Nothing is repainted because nothing drawn depends on it here.
    if (sender() != Snap1)
        Snap1->setChecked(!Snap1->isChecked());
    SnapBTN->setChecked(Snap1->isChecked());
}

void TWyvane98Frm::ResUDClick(bool up)
{
    // The stepping rule and its limits belong to StepGridSpacing. This code beeps only when the
    // step says so, then stores the returned spacing, shows it in ResPNL with a leading space and
    // repaints the grids.
    const SpacingStep step = StepGridSpacing(m_edit.GridSpacing, up);
    if (step.beep)
        platform::prompter().beep();
    m_edit.GridSpacing = step.spacing;
    ResPNL->setText(QStringLiteral(" ") + QString::number(m_edit.GridSpacing));
    repaintAreas();
}

void TWyvane98Frm::HeaderPageClick(int page)
{
    // Page 0 is Header 1 and page 1 is Header 2. Both items are set explicitly because they are
    // not in an exclusive group.
    Header11->setChecked(page == 0);
    Header21->setChecked(page == 1);
    (page == 0 ? Header1BTN : Header2BTN)->setChecked(true);
    // The page number is used directly as the HeaderNB tab index.
    HeaderNB->setCurrentIndex(page);
}

void TWyvane98Frm::Inches1Click()
{
    // Same toggle rule as ShowGridClick. The ruler switches units from the item's checked state.
    if (sender() != Inches1)
        Inches1->setChecked(!Inches1->isChecked());
    HRuler1->SetInches(Inches1->isChecked());
}

void TWyvane98Frm::ShowTutorial1Click()
{
    // Only keeps the item's check in step; nothing else is done here.
    if (sender() != ShowTutorial1)
        ShowTutorial1->setChecked(!ShowTutorial1->isChecked());
}

void TWyvane98Frm::SelectTool(TDesignTool tool)
{
    m_editor->SelectTool(tool);
}

void TWyvane98Frm::ShiftHeaderItems1Click()
{
    // Tab index 0 or 1 becomes area 1 or 2, the area numbers of Header 1 and Header 2; for
    // example, the Header 2 tab, index 1, gives area 2.
    const int area = HeaderNB->currentIndex() + 1;
    TShiftHedDlg dlg(this);
    // Both shift amounts start at zero each time the dialog opens.
    dlg.Edit1->SetValue(0);
    dlg.Edit2->SetValue(0);
    if (ExecDialog(dlg) == QDialog::Accepted) {
        // After the shift, each entity of that area is placed again so that its view on screen
        // moves with it.
        ShiftHeaderItems(m_state, area, dlg.Edit1->Value(), dlg.Edit2->Value(), dlg.CheckBox1->isChecked());
        for (const auto& box : m_state.EntityList)
            if (box->area == area)
                PlaceEntity(box.get());
    }
    // The design is marked unsaved even when the dialog is cancelled.
    m_state.DesignSaved = false;
    UpdateEditState();
}

// Only informs the user, naming the file that was looked for.
void TWyvane98Frm::showHelp(const QString& file)
{
    // No help files ship with the programs.
    platform::prompter().information(QStringLiteral("No help file is installed with this program (%1).").arg(file));
}

void TWyvane98Frm::ContentsClick()
{
    // The designer's help is a part of the plotting program's help file.
    showHelp(kit::ProgramDir() + QStringLiteral("Kernav98.hlp"));
}

void TWyvane98Frm::IndexClick()
{
    // Same file as ContentsClick.
    showHelp(kit::ProgramDir() + QStringLiteral("Kernav98.hlp"));
}

}  // namespace designer
