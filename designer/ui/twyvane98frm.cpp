#include "designer/ui/twyvane98frm.h"

#include "base/error.h"
#include "designer/design/designloader.h"
#include "designer/design/gridspacing.h"
#include "designer/design/headerextents.h"
#include "designer/design/pagesize.h"
#include "designer/paint/designprinting.h"
#include "designer/paint/designrenderer.h"
#include "designer/paint/designsaver.h"
#include "designer/ui/areapaintbox.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/entityboxview.h"
#include "designer/ui/pageeditor.h"
#include "designer/ui/thruler.h"
#include "designer/ui/tscrolltrack.h"
#include "designer/ui/tshifthedlg.h"
#include "designer/ui/windowplacement.h"
#include "designfile/ui/tlogformatopendlg.h"
#include "kit/fileutil.h"
#include "kit/ui/tintegeredit.h"
#include "kit/programdirs.h"
#include "kit/ui/tproginfoform.h"
#include "platform/exceptionreport.h"
#include "platform/filelookup.h"
#include "platform/filenames.h"
#include "platform/fonts.h"
#include "platform/prompter.h"
#include "platform/savename.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using designer::TWDComp;

namespace {

// A tool-bar glyph: the tool's short name in a small box.
QIcon glyph(const QString& text)
{
    QPixmap pm(26, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    f.setPixelSize(text.size() > 2 ? 9 : 11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}

struct ToolEntry {
    TDesignTool tool;
    const char* glyph;
    const char* hint;
    const char* menuText;  // empty for the arrow, which has no menu item
    bool header;
};

// The tools in the order of the tool bar.
const ToolEntry kTools[] = {
    {dtArrow, "\u2196", "Edit Pointer", "", false},
    {dtStaticText, "T", "Header: Static Text", "&Static Text...", true},
    {dtEditText, "ET", "Header: Edit Text", "&Edit Text...", true},
    {dtHeaderLine, "\u2572", "Header: Line", "&Line...", true},
    {dtHeaderRect, "\u25a1", "Header: Rectangle", "&Rectangle...", true},
    {dtHeaderPicture, "Pic", "Header:  Picture (WMF or BMP)", "&Picture...", true},
    {dtHeaderPattern, "HP", "Header: Pattern", "&Pattern...", true},
    {dtHeaderSymbol, "HS", "Header: Symbol", "&Symbol...", true},
    {dtLithology, "Lit", "Log Body: Lithology Pattern Column", "&Lithology Pattern Column...", false},
    {dtDescription, "Des", "Log Body: Lithology Description Column", "Lithology &Description Column...", false},
    {dtScaleBar, "Sc", "Log Body: Scale bar.", "&Scale Bar...", false},
    {dtCurve, "Cv", "Log Body: Curve Column", "&Curve Column...", false},
    {dtHistogram, "Hi", "Log Body: Histogram Column", "&Histogram Column...", false},
    {dtTextColumn, "TC", "Log Body: Text Column", "&Text Column...", false},
    {dtPercent, "P%", "Log Body: Pattern Percent", "&Pattern Percent Column...", false},
    {dtSymbolColumn, "Sy", "Log Body: Symbol Column", "S&ymbol Column...", false},
    {dtFillBar, "Fi", "Log Body: Fillbar Column", "&Fill Column...", false},
    {dtBodyLine, "|", "Log Body: Vertical Line", "&Vertical Line...", false},
    {dtBitmapColumn, "Bm", "Log Body: Bitmap Column", "&Bitmap Column...", false},
    {dtWellColumn, "We", "Well Construction", "&Well Construction Column...", false},
};

QToolButton* statusButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(false);
    return b;
}

}  // namespace

TWyvane98Frm::TWyvane98Frm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TWyvane98Frm"));
    printerAvailable = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    measurePrinterPage = [this] {
        if (!hasPrinter())
            return platform::paperPage(m_pdfPage.paper, m_pdfPage.orientation);
        return platform::measurePrinter(printer());
    };
    openFormatFile = [](QString& fileName) { return designfile::OpenFormatFileDialog(fileName, 79); };
    runPrinterSetup = [this](QPrinter& p) { QPageSetupDialog(&p, this).exec(); };
    m_state.EntityCounter.onRefused = [this] { SelectTool(dtArrow); };
    buildMenus();
    buildToolBars();
    buildAreas();
    buildStatusPanel();
    m_editor = new PageEditor(*this, m_state, m_edit);
    setCaption();
}

TWyvane98Frm::~TWyvane98Frm() = default;

// ---- construction of the widgets ----

void TWyvane98Frm::buildMenus()
{
    auto add = [this](QMenu* menu, const QString& text, auto slot, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto check = [](QAction* a, bool on) {
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };

    QMenu* file = menuBar()->addMenu(tr("&File"));
    New1 = add(file, tr("&New"), [this] { New1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1 = add(file, tr("&Open..."), [this] { Open1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = add(file, tr("&Save"), [this] { Save1Click(); });
    Saveas1 = add(file, tr("Save &as..."), [this] { Saveas1Click(); });
    file->addSeparator();
    PrintSetup1 = add(file, tr("P&rint Setup..."), [this] { PrintSetup1Click(); });
    Print1 = add(file, tr("&Print"), [this] { Print1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    Exit1 = add(file, tr("E&xit"), [this] { close(); });
    HistSepMnu = file->addSeparator();
    for (int k = 0; k < designer::HistoryList::MaxEntries; ++k)
        HistMnu[k] = add(file, QString(), [this, k] { HistoryListLoad(k); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    Cut1 = add(edit, tr("Cu&t"), [this] { m_editor->Cut1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy2 = add(edit, tr("&Copy"), [this] { m_editor->Copy2Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = add(edit, tr("&Paste"), [this] { m_editor->Paste1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    Delete1 = add(edit, tr("&Delete"), [this] { m_editor->DeleteSelectedEntity(); }, QKeySequence(Qt::Key_Delete));
    SendToBack1 = add(edit, tr("&Send To Back"), [this] { m_editor->SendToBack(); });
    edit->addSeparator();
    ViewEntityList1 = add(edit, tr("&View Entity List"), [this] { m_editor->ViewEntityList(); });

    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    QMenu* headerItems = tools->addMenu(tr("&Header Items"));
    QMenu* bodyItems = tools->addMenu(tr("&Log Body Items"));
    m_toolGroup = new QActionGroup(this);
    m_toolGroup->setExclusive(true);
    for (const ToolEntry& t : kTools) {
        auto* a = new QAction(glyph(QString::fromUtf8(t.glyph)), QString::fromLatin1(t.hint), this);
        a->setToolTip(QString::fromLatin1(t.hint));
        a->setCheckable(true);
        m_toolGroup->addAction(a);
        const TDesignTool tool = t.tool;
        connect(a, &QAction::triggered, this, [this, tool] { SelectTool(tool); });
        ToolActions[tool] = a;
        if (*t.menuText) {
            QAction* item = (t.header ? headerItems : bodyItems)->addAction(tr(t.menuText));
            connect(item, &QAction::triggered, this, [this, tool] { SelectTool(tool); });
        }
    }
    ToolActions[dtArrow]->setChecked(true);

    QMenu* options = menuBar()->addMenu(tr("&Options"));
    Header11 = check(add(options, tr("Header 1"), [this] { HeaderPageClick(0); }), true);
    Header21 = check(add(options, tr("Header 2"), [this] { HeaderPageClick(1); }), false);
    ShiftHeaderItems1 = add(options, tr("Shift Header Items"), [this] { ShiftHeaderItems1Click(); });
    options->addSeparator();
    Inches1 = check(add(options, tr("Inches"), [this] { Inches1Click(); }), true);
    ShowGrid1 = check(add(options, tr("Show &Grid"), [this] { ShowGridClick(); }, QKeySequence(Qt::CTRL | Qt::Key_G)), true);
    // Ctrl+S toggles snapping; Save has no shortcut.
    Snap1 = check(add(options, tr("&Snap"), [this] { SnapClick(); }, QKeySequence(Qt::CTRL | Qt::Key_S)), true);
    ShowTutorial1 = check(add(options, tr("Show &Tutorial On Startup"), [this] { ShowTutorial1Click(); }), true);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    Contents1 = add(help, tr("&Contents"), [this] { ContentsClick(); });
    Index1 = add(help, tr("Index..."), [this] { IndexClick(); });
    help->addSeparator();
    AboutWyvaner1 = add(help, tr("About Wyvaner..."),
                        [] { kit::ShowAboutBox(kit::ExecutableBase(), QStringLiteral("Wyvane98")); });
}

void TWyvane98Frm::buildToolBars()
{
    MainToolBar = addToolBar(tr("Main"));
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setMovable(false);
    auto button = [this](const char* name, QStyle::StandardPixmap icon, const char* hint, QAction* action) {
        QAction* a = MainToolBar->addAction(style()->standardIcon(icon), QString::fromLatin1(hint));
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(hint));
        connect(a, &QAction::triggered, action, &QAction::trigger);
        // The button follows its menu item's availability.
        a->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, a, &QAction::setEnabled);
        return a;
    };
    button("NewFileBtn", QStyle::SP_FileIcon, "Start a new log design.", New1);
    button("OpenFileBtn", QStyle::SP_DialogOpenButton, "Open an existing log design.", Open1);
    button("SaveFileBtn", QStyle::SP_DialogSaveButton, "Save the current log design.", Save1);
    MainToolBar->addSeparator();
    button("CopyTb", QStyle::SP_FileDialogDetailedView, "Copy the currently selected log entity to a buffer.", Copy2);
    button("CutTb", QStyle::SP_DialogDiscardButton, "Copy the currently selected entity to a buffer and delete the original.", Cut1);
    button("PasteTb", QStyle::SP_FileDialogContentsView, "Paste a copied entity into the design from the buffer.", Paste1);
    MainToolBar->addSeparator();
    button("EntListBtn", QStyle::SP_FileDialogListView, "View a list of the entities in the current design.", ViewEntityList1);
    button("HelpBtn", QStyle::SP_DialogHelpButton, "Open the Wyvaner help.", Contents1);
    button("ExitBtn", QStyle::SP_DialogCloseButton, "Close Wyvaner.", Exit1);

    addToolBarBreak();
    ToolBar = addToolBar(tr("Tools"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(26, 22));
    for (const ToolEntry& t : kTools)
        ToolBar->addAction(ToolActions[t.tool]);
}

TScrollTrack* TWyvane98Frm::makeArea(int tag, AreaPaintBox*& paintBox, QWidget* parent)
{
    auto* scroll = new TScrollTrack(parent);
    scroll->SetTag(tag);
    paintBox = new AreaPaintBox;
    scroll->setWidget(paintBox);
    QPalette pal = scroll->viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    scroll->viewport()->setPalette(pal);
    scroll->viewport()->setAutoFillBackground(true);
    connect(scroll, &TScrollTrack::OnHorizMove, this, &TWyvane98Frm::AreaHorizMove);
    return scroll;
}

void TWyvane98Frm::buildAreas()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(33);
    HRuler1 = new THRuler(Panel1);
    HRuler1->setObjectName(QStringLiteral("HRuler1"));
    HRuler1->setPixelsPerInch(platform::screenPixelsPerInch());
    layout->addWidget(Panel1);

    Splitter1 = new QSplitter(Qt::Vertical, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    // Its tabs, the menu and the status buttons all switch the header page.
    HeaderNB = new QTabWidget(Splitter1);
    HeaderNB->setObjectName(QStringLiteral("HeaderNB"));
    HeaderNB->setMinimumHeight(35);
    ScrollTrack2 = makeArea(1, Head1PB, nullptr);
    ScrollTrack3 = makeArea(2, Head2PB, nullptr);
    ScrollTrack2->setObjectName(QStringLiteral("ScrollTrack2"));
    ScrollTrack3->setObjectName(QStringLiteral("ScrollTrack3"));
    Head1PB->setObjectName(QStringLiteral("Head1PB"));
    Head2PB->setObjectName(QStringLiteral("Head2PB"));
    ScrollTrack2->setAccessibleName(tr("Header 1"));
    ScrollTrack3->setAccessibleName(tr("Header 2"));
    HeaderNB->addTab(ScrollTrack2, tr("Header 1"));
    HeaderNB->addTab(ScrollTrack3, tr("Header 2"));
    connect(HeaderNB, &QTabWidget::currentChanged, this, [this](int page) { HeaderPageClick(page); });
    BodyScroll = makeArea(0, BodyPB, Splitter1);
    BodyScroll->setObjectName(QStringLiteral("BodyScroll"));
    BodyPB->setObjectName(QStringLiteral("BodyPB"));
    Splitter1->addWidget(HeaderNB);
    Splitter1->addWidget(BodyScroll);
    // The header takes what the body, with its fixed height, leaves.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    layout->addWidget(Splitter1, 1);

    Splitter2 = new QWidget(central);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setFixedHeight(3);
    Splitter2->hide();
    layout->addWidget(Splitter2);

    FooterScroll = makeArea(3, FooterPB, central);
    FooterScroll->setObjectName(QStringLiteral("FooterScroll"));
    FooterPB->setObjectName(QStringLiteral("FooterPB"));
    FooterScroll->hide();

    setCentralWidget(central);
}

void TWyvane98Frm::buildStatusPanel()
{
    StatusPNL = new QWidget(centralWidget());
    StatusPNL->setObjectName(QStringLiteral("StatusPNL"));
    auto* row = new QHBoxLayout(StatusPNL);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);

    XYLocationPNL = new QLabel(StatusPNL);
    XYLocationPNL->setObjectName(QStringLiteral("XYLocationPNL"));
    XYLocationPNL->setToolTip(tr("Coordinates."));
    XYLocationPNL->setFrameShape(QFrame::Panel);
    XYLocationPNL->setFrameShadow(QFrame::Sunken);
    XYLocationPNL->setMinimumWidth(90);
    row->addWidget(XYLocationPNL);

    GridBTN = statusButton(StatusPNL, QStringLiteral("GridBTN"), tr("Grid"), tr("Show snap grid."));
    GridBTN->setCheckable(true);
    GridBTN->setChecked(true);
    connect(GridBTN, &QToolButton::clicked, this, [this] { ShowGridClick(); });
    row->addWidget(GridBTN);
    SnapBTN = statusButton(StatusPNL, QStringLiteral("SnapBTN"), tr("Snap"), tr("Snap to grid."));
    SnapBTN->setCheckable(true);
    SnapBTN->setChecked(true);
    connect(SnapBTN, &QToolButton::clicked, this, [this] { SnapClick(); });
    row->addWidget(SnapBTN);

    ResPNL = new QLabel(StatusPNL);
    ResPNL->setObjectName(QStringLiteral("ResPNL"));
    ResPNL->setToolTip(tr("Grid spacing."));
    ResPNL->setFrameShape(QFrame::Panel);
    ResPNL->setFrameShadow(QFrame::Sunken);
    ResPNL->setMinimumWidth(30);
    row->addWidget(ResPNL);
    ResUD = new QWidget(StatusPNL);
    ResUD->setObjectName(QStringLiteral("ResUD"));
    ResUD->setToolTip(tr("Change grid spacing."));
    auto* spin = new QVBoxLayout(ResUD);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    ResUpBtn = statusButton(ResUD, QStringLiteral("ResUpBtn"), QString(), tr("Change grid spacing."));
    ResUpBtn->setArrowType(Qt::UpArrow);
    ResUpBtn->setFixedSize(16, 10);
    ResDownBtn = statusButton(ResUD, QStringLiteral("ResDownBtn"), QString(), tr("Change grid spacing."));
    ResDownBtn->setArrowType(Qt::DownArrow);
    ResDownBtn->setFixedSize(16, 10);
    spin->addWidget(ResUpBtn);
    spin->addWidget(ResDownBtn);
    connect(ResUpBtn, &QToolButton::clicked, this, [this] { ResUDClick(true); });
    connect(ResDownBtn, &QToolButton::clicked, this, [this] { ResUDClick(false); });
    row->addWidget(ResUD);

    Header1BTN = statusButton(StatusPNL, QStringLiteral("Header1BTN"), tr("H1"), tr("Switch to header 1."));
    Header2BTN = statusButton(StatusPNL, QStringLiteral("Header2BTN"), tr("H2"), tr("Switch to header 2."));
    Header1BTN->setCheckable(true);
    Header2BTN->setCheckable(true);
    Header1BTN->setAutoExclusive(true);
    Header2BTN->setAutoExclusive(true);
    Header1BTN->setChecked(true);
    connect(Header1BTN, &QToolButton::clicked, this, [this] { HeaderPageClick(0); });
    connect(Header2BTN, &QToolButton::clicked, this, [this] { HeaderPageClick(1); });
    row->addWidget(Header1BTN);
    row->addWidget(Header2BTN);

    ModifiedPnl = new QLabel(StatusPNL);
    ModifiedPnl->setObjectName(QStringLiteral("ModifiedPnl"));
    ModifiedPnl->setFrameShape(QFrame::Panel);
    ModifiedPnl->setFrameShadow(QFrame::Sunken);
    ModifiedPnl->setMinimumWidth(70);
    row->addWidget(ModifiedPnl);

    PrevEntBtn = statusButton(StatusPNL, QStringLiteral("PrevEntBtn"), QStringLiteral("<<"), tr("Previous entity."));
    NextEntBtn = statusButton(StatusPNL, QStringLiteral("NextEntBtn"), QStringLiteral(">>"), tr("Next entity."));
    connect(PrevEntBtn, &QToolButton::clicked, this, [this] { m_editor->StepSelection(-1); });
    connect(NextEntBtn, &QToolButton::clicked, this, [this] { m_editor->StepSelection(1); });
    row->addWidget(PrevEntBtn);
    row->addWidget(NextEntBtn);
    row->addStretch(1);

    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
    layout->addWidget(StatusPNL);
}

// ---- start ----

void TWyvane98Frm::FormCreate(const QStringList& arguments)
{
    m_helpFile = kit::ProgramDir() + kit::ExeBaseName() + QStringLiteral(".hlp");
    Splitter2->hide();
    HeaderPageClick(0);

    m_edit.ToolArmed = false;
    m_state.DesignSaved = true;
    m_edit.CurrentTool = dtArrow;
    m_state.ScreenPpi = platform::screenPixelsPerInch();

    m_state.DesignerDef.Load();
    const designer::TDesignerSettings& s = m_state.DesignerDef.Settings;

    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    setGeometry(designer::KeepOnScreen(QRect(s.left, s.top, s.width, s.height), screens));
    m_edit.GridSpacing = designer::ClampGridSpacing(s.gridSpacing);
    Snap1->setChecked(s.snapToGrid);
    SnapBTN->setChecked(s.snapToGrid);
    ShowGrid1->setChecked(s.showGrid);
    GridBTN->setChecked(s.showGrid);
    ShowTutorial1->setChecked(s.showTutorial);
    if (s.showTutorial)
        startTutorial();

    const QString last = designer::TWyvanerDef::Text(s.currentFile);
    m_currentDesignFile = !last.isEmpty() && kit::FileCanOpen(last) ? platform::absoluteFileName(last) : Untitled;

    QStringList stored;
    for (const QByteArray& slot : s.history) {
        if (slot.isEmpty())
            break;
        stored << platform::absoluteFileName(designer::TWyvanerDef::Text(slot));
    }
    m_history.SetEntries(stored);
    AddToHistory(QString());

    ResPNL->setText(QStringLiteral(" ") + QString::number(m_edit.GridSpacing));
    repaintAreas();

    if (!arguments.isEmpty() && kit::FileCanOpen(arguments.first().left(255)))
        m_currentDesignFile = platform::absoluteFileName(arguments.first());

    m_edit.ClearSelection();
    m_state.DefaultFont = designer::DesignFont();

    UpdatePageSize();
    FooterScroll->SetHorzRange(m_pageWidthPixels);
    BodyScroll->SetVertRange(BodyVertRange);
    ScrollTrack2->SetVertRange(HeaderVertRange);
    ScrollTrack3->SetVertRange(HeaderVertRange);
    FooterScroll->SetVertRange(FooterVertRange);

    m_state.EntityCounter.Clear();
    setCaption();
    if (m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) != 0) {
        LoadDesign();
        m_state.DesignSaved = true;
    }
    m_created = true;
    UpdateEditState();
}

void TWyvane98Frm::startTutorial()
{
    // The tutorial player is an outside program; its script for this
    // program sits beside the executable.
    const QString dir = kit::ProgramDir();
    const auto script = platform::findFileNoCase(dir, kit::ExeBaseName() + QStringLiteral(".Dbd"));
    if (!script || !kit::FileCanOpen(*script))
        return;
    const QString player = platform::findFileNoCase(dir, QStringLiteral("Demo.Exe")).value_or(dir + QStringLiteral("Demo.Exe"));
    kit::RunProgram(player, {*script});
}

// ---- page geometry and scrolling ----

void TWyvane98Frm::UpdatePageSize()
{
    const platform::PrinterPage p = measurePrinterPage ? measurePrinterPage() : platform::defaultPrinterPage();
    const designer::DesignPage page = designer::PageFromPrinter(p.widthMM(), p.heightMM(), p.widthDots, m_state.ScreenPpi);
    m_state.PageWidthInches = page.widthInches;
    m_state.PageHeightInches = page.heightInches;
    m_state.PrinterDpi = page.printerDpi;
    m_pageWidthPixels = page.widthPixels;
    BodyScroll->SetHorzRange(m_pageWidthPixels);
    ScrollTrack2->SetHorzRange(m_pageWidthPixels);
    ScrollTrack3->SetHorzRange(m_pageWidthPixels);
    HRuler1->resize(m_pageWidthPixels, HRuler1->height());
}

void TWyvane98Frm::AreaHorizMove(TScrollTrack* sender)
{
    const int pos = sender->HorizPos();
    if (pos == m_horizPos)
        return;
    m_horizPos = pos;
    for (TScrollTrack* area : {ScrollTrack2, ScrollTrack3, FooterScroll, BodyScroll})
        if (area != sender)
            area->SetHorizPos(pos);
    placeRuler();
}

void TWyvane98Frm::placeRuler()
{
    // The ruler's 0 sits over the left edge of the body's page.
    const int origin = Panel1->mapFromGlobal(BodyScroll->viewport()->mapToGlobal(QPoint(0, 0))).x();
    HRuler1->move(origin - m_horizPos, 0);
}

void TWyvane98Frm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_splitterPlaced) {
        // The whole body range in view, the header above it.
        m_splitterPlaced = true;
        const int body = BodyVertRange + BodyScroll->frameWidth() * 2 + BodyScroll->horizontalScrollBar()->sizeHint().height();
        const int total = Splitter1->height();
        Splitter1->setSizes({std::max(35, total - body), std::min(body, std::max(35, total - 35))});
    }
    placeRuler();
}

void TWyvane98Frm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    placeRuler();
}

TScrollTrack* TWyvane98Frm::AreaScroll(int area) const
{
    switch (area) {
    case designfile::daHeader1:
        return ScrollTrack2;
    case designfile::daHeader2:
        return ScrollTrack3;
    case designfile::daFooter:
        return FooterScroll;
    default:
        return BodyScroll;
    }
}

AreaPaintBox* TWyvane98Frm::AreaPaintBoxOf(int area) const
{
    switch (area) {
    case designfile::daHeader1:
        return Head1PB;
    case designfile::daHeader2:
        return Head2PB;
    case designfile::daFooter:
        return FooterPB;
    default:
        return BodyPB;
    }
}

// ---- status panel and options ----

void TWyvane98Frm::repaintAreas()
{
    for (AreaPaintBox* pb : {BodyPB, Head1PB, Head2PB, FooterPB})
        pb->setGrid(ShowGrid1->isChecked(), m_edit.GridSpacing);
}

void TWyvane98Frm::ShowGridClick()
{
    // The menu item toggles itself when chosen; the button follows it.
    if (sender() != ShowGrid1)
        ShowGrid1->setChecked(!ShowGrid1->isChecked());
    GridBTN->setChecked(ShowGrid1->isChecked());
    repaintAreas();
}

void TWyvane98Frm::SnapClick()
{
    if (sender() != Snap1)
        Snap1->setChecked(!Snap1->isChecked());
    SnapBTN->setChecked(Snap1->isChecked());
}

void TWyvane98Frm::ResUDClick(bool up)
{
    const designer::SpacingStep step = designer::StepGridSpacing(m_edit.GridSpacing, up);
    if (step.beep)
        platform::prompter().beep();
    m_edit.GridSpacing = step.spacing;
    ResPNL->setText(QStringLiteral(" ") + QString::number(m_edit.GridSpacing));
    repaintAreas();
}

void TWyvane98Frm::HeaderPageClick(int page)
{
    Header11->setChecked(page == 0);
    Header21->setChecked(page == 1);
    (page == 0 ? Header1BTN : Header2BTN)->setChecked(true);
    HeaderNB->setCurrentIndex(page);
}

void TWyvane98Frm::Inches1Click()
{
    if (sender() != Inches1)
        Inches1->setChecked(!Inches1->isChecked());
    HRuler1->SetInches(Inches1->isChecked());
}

void TWyvane98Frm::ShowTutorial1Click()
{
    if (sender() != ShowTutorial1)
        ShowTutorial1->setChecked(!ShowTutorial1->isChecked());
}

void TWyvane98Frm::SelectTool(TDesignTool tool)
{
    m_editor->SelectTool(tool);
}

void TWyvane98Frm::UpdateEditState()
{
    ModifiedPnl->setText(m_state.DesignSaved ? QString() : tr("Modified"));
    Paste1->setEnabled(m_edit.CopyBuffer.full);
    Cut1->setEnabled(m_edit.Selected != nullptr);
    Copy2->setEnabled(m_edit.Selected != nullptr);
}

void TWyvane98Frm::setCaption()
{
    setWindowTitle(QStringLiteral("Wyvaner 98: ") + m_currentDesignFile);
}

// ---- help ----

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
    showHelp(kit::ProgramDir() + QStringLiteral("Kernav98.hlp"));
}

// ---- the design ----

EntityBoxView* TWyvane98Frm::viewOf(const TWDComp* box) const
{
    const auto it = m_views.find(box);
    return it == m_views.end() ? nullptr : it->second;
}

EntityBoxView* TWyvane98Frm::showEntity(TWDComp* box)
{
    auto* view = new EntityBoxView(box, m_state, AreaPaintBoxOf(box->area));
    m_views[box] = view;
    placeEntity(box);
    view->show();
    view->raise();  // later entities lie above earlier ones
    return view;
}

void TWyvane98Frm::dropEntityView(const TWDComp* box)
{
    const auto it = m_views.find(box);
    if (it == m_views.end())
        return;
    delete it->second;
    m_views.erase(it);
}

int TWyvane98Frm::headerPage() const
{
    return Header11->isChecked() ? 1 : 2;
}

bool TWyvane98Frm::snapping() const
{
    return Snap1->isChecked();
}

void TWyvane98Frm::showLocation(QPoint p)
{
    XYLocationPNL->setText(QStringLiteral("%1, %2").arg(p.x()).arg(p.y()));
}

void TWyvane98Frm::showTool(TDesignTool tool)
{
    ToolActions[tool]->setChecked(true);
}

void TWyvane98Frm::ClearDesign()
{
    for (auto& [box, view] : m_views)
        delete view;
    m_views.clear();
    m_edit.ClearSelection();
    m_state.ClearDesign();
    for (TScrollTrack* area : {BodyScroll, ScrollTrack2, ScrollTrack3}) {
        area->SetHorizPos(0);
        area->SetVertPos(0);
    }
    FooterScroll->SetHorizPos(0);
    m_horizPos = 0;
    placeRuler();
}

void TWyvane98Frm::placeEntity(TWDComp* box)
{
    EntityBoxView* view = viewOf(box);
    if (!view)
        return;
    const TScrollTrack* area = AreaScroll(box->area);
    area->PlaceChild(view, box->x1 - area->HorizPos(), box->y1 - area->VertPos());
    view->resize(std::max(0, box->width()), std::max(0, box->height()));
}

void TWyvane98Frm::showEntityViews()
{
    for (const auto& owned : m_state.EntityList) {
        TWDComp* box = owned.get();
        if (!designfile::isKnownEntityKind(box->kind()))
            continue;  // kept for the file, never shown
        showEntity(box);
    }
}

void TWyvane98Frm::LoadDesign()
{
    platform::prompter().setBusy(true);
    ClearDesign();
    m_partialLoad = true;
    try {
        // The loader shows its own messages about a damaged file.
        m_partialLoad = !designer::LoadDesignEntities(m_currentDesignFile, m_state).problem.isEmpty();
    } catch (...) {
        platform::reportCurrentException();
    }
    showEntityViews();
    platform::prompter().setBusy(false);
    m_edit.ClearSelection();
    m_state.DesignSaved = true;
    UpdateEditState();
}

bool TWyvane98Frm::QuerySave()
{
    if (m_state.DesignSaved)
        return true;
    switch (platform::prompter().ask(QStringLiteral("The current file has not been saved. Save it now ?"),
                                     platform::Buttons::YesNoCancel)) {
    case platform::Answer::Yes:
        Save1Click();
        return m_state.DesignSaved;
    case platform::Answer::No:
        return true;
    default:
        return false;
    }
}

void TWyvane98Frm::Save1Click()
{
    if (m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) == 0) {
        if (!askDesignFileName(QString()))
            return;
    } else if (m_partialLoad) {
        // The save dialog asks before the damaged file is replaced.
        if (!askDesignFileName(m_currentDesignFile))
            return;
    }
    SaveDesign();
}

void TWyvane98Frm::Saveas1Click()
{
    if (askDesignFileName(m_currentDesignFile))
        SaveDesign();
}

bool TWyvane98Frm::askDesignFileName(const QString& initialName)
{
    const std::optional<QString> name = platform::askSaveName(
        QStringLiteral("Save As"), QStringLiteral("Design Format Files (*.wdf)|*.wdf"), QStringLiteral("wdf"),
        initialName);
    if (!name)
        return false;
    const QString chosen = platform::absoluteFileName(*name);
    // Refused before the name is taken: the design stays under its own.
    QStringList inputs;
    if (m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) != 0)
        inputs << m_currentDesignFile;
    if (const std::optional<QString> clash = designer::DesignSaveClash(chosen, inputs)) {
        platform::prompter().warning(*clash);
        return false;
    }
    m_currentDesignFile = chosen;
    setCaption();
    return true;
}

void TWyvane98Frm::SaveDesign()
{
    try {
        designer::SaveDesign(m_currentDesignFile, m_state);
        m_partialLoad = false;
        AddToHistory(m_currentDesignFile);
    } catch (...) {
        // The old file is still whole; the design stays unsaved.
        platform::reportCurrentException();
    }
    UpdateEditState();
}

void TWyvane98Frm::ShiftHeaderItems1Click()
{
    const int area = HeaderNB->currentIndex() + 1;
    TShiftHedDlg dlg(this);
    dlg.Edit1->SetValue(0);
    dlg.Edit2->SetValue(0);
    if (designer::ExecDialog(dlg) == QDialog::Accepted) {
        designer::ShiftHeaderItems(m_state, area, dlg.Edit1->Value(), dlg.Edit2->Value(), dlg.CheckBox1->isChecked());
        for (const auto& box : m_state.EntityList)
            if (box->area == area)
                PlaceEntity(box.get());
    }
    m_state.DesignSaved = false;
    UpdateEditState();
}

QPrinter& TWyvane98Frm::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool TWyvane98Frm::hasPrinter() const
{
    return printerAvailable && printerAvailable();
}

void TWyvane98Frm::Print1Click()
{
    const bool toPrinter = hasPrinter();
    platform::PrintRequest request;
    request.printerName = toPrinter ? printer().printerName() : QStringLiteral("PDF file");
    request.maxPage = designer::DesignHasSecondPage(m_state) ? 2 : 1;
    const std::optional<platform::PrintChoice> choice = platform::prompter().printDialog(request);
    if (!choice || choice->copies <= 0)
        return;
    designer::DesignPrintRange range;
    range.lastPage = std::clamp(choice->toPage, 1, request.maxPage);
    range.firstPage = std::clamp(choice->fromPage, 1, range.lastPage);
    range.copies = choice->copies;
    UpdatePageSize();
    try {
        if (toPrinter) {
            platform::prompter().setBusy(true);
            QPrinter& device = printer();
            device.setDocName(windowTitle());
            // The copies are drawn one after the other, collated.
            device.setCopyCount(1);
            designer::PrintDesign(device, m_state, range);
        } else {
            // No printer on this system: the pages go to a PDF file on the
            // paper chosen in Print Setup.
            const std::optional<QString> file = platform::askSaveName(
                QStringLiteral("Print to PDF File"), QStringLiteral("PDF (*.pdf)|*.pdf|All Files (*.*)|*.*"),
                QStringLiteral("pdf"));
            if (!file)
                return;
            platform::prompter().setBusy(true);
            designer::PrintDesignToPdf(*file, m_state, windowTitle(),
                                       platform::pdfPageLayout(m_pdfPage.paper, m_pdfPage.orientation), range);
        }
    } catch (...) {
        platform::reportCurrentException();
    }
    platform::prompter().setBusy(false);
}

void TWyvane98Frm::New1Click()
{
    if (!QuerySave())
        return;
    m_currentDesignFile = Untitled;
    m_partialLoad = false;
    setCaption();
    m_state.DesignSaved = true;
    ClearDesign();
    m_state.EntityCounter.Clear();
    UpdateEditState();
}

void TWyvane98Frm::Open1Click()
{
    if (!QuerySave())
        return;
    QString name = m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) == 0 ? QString() : m_currentDesignFile;
    if (!openFormatFile || !openFormatFile(name))
        return;
    name = platform::absoluteFileName(name);
    m_currentDesignFile = name;
    if (!m_history.Contains(name))
        AddToHistory(name);
    setCaption();
    LoadDesign();
    m_state.DesignSaved = true;
    UpdateEditState();
}

void TWyvane98Frm::PrintSetup1Click()
{
    // Without a printer the paper of the PDF pages is chosen instead.
    if (hasPrinter()) {
        if (runPrinterSetup)
            runPrinterSetup(printer());
    } else if (const auto choice = platform::prompter().pageSetupDialog(m_pdfPage)) {
        m_pdfPage = *choice;
    }
    platform::prompter().setBusy(true);
    UpdatePageSize();
    for (TScrollTrack* area : {BodyScroll, ScrollTrack2, ScrollTrack3})
        area->SetHorizPos(0);
    m_horizPos = 0;
    placeRuler();
    platform::prompter().setBusy(false);
}

// ---- recent files ----

void TWyvane98Frm::AddToHistory(const QString& file)
{
    m_history.Add(file);
    const QStringList& entries = m_history.Entries();
    HistSepMnu->setVisible(!entries.isEmpty());
    for (int k = 0; k < designer::HistoryList::MaxEntries; ++k) {
        HistMnu[k]->setVisible(k < entries.size());
        if (k < entries.size())
            HistMnu[k]->setText(designer::HistoryList::Caption(k, entries[k]));
    }
}

void TWyvane98Frm::HistoryListLoad(int index)
{
    if (!QuerySave())
        return;
    const QString file = platform::absoluteFileName(designer::HistoryList::FileOfCaption(HistMnu[index]->text()));
    if (kit::FileCanOpen(file)) {
        m_currentDesignFile = file;
        setCaption();
        LoadDesign();
        m_state.DesignSaved = true;
        return;
    }
    if (platform::prompter().ask(QStringLiteral("Format file [") + file
                                     + QStringLiteral("] is no longer available. Open another?"),
                                 platform::Buttons::OkCancel)
        == platform::Answer::Ok)
        Open1Click();
}

// ---- closing ----

void TWyvane98Frm::saveSettings()
{
    designer::TDesignerSettings& s = m_state.DesignerDef.Settings;
    const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    s.left = g.left();
    s.top = g.top();
    s.width = g.width();
    s.height = g.height();
    s.gridSpacing = m_edit.GridSpacing;
    s.snapToGrid = Snap1->isChecked();
    s.showGrid = ShowGrid1->isChecked();
    s.showTutorial = ShowTutorial1->isChecked();
    s.currentFile = designer::TWyvanerDef::FieldText(m_currentDesignFile);
    // Slots the list does not reach keep what they held.
    const QStringList& entries = m_history.Entries();
    for (int k = 0; k < entries.size() && k < designer::TDesignerSettings::HistorySlots; ++k)
        s.history[k] = designer::TWyvanerDef::FieldText(entries[k]);
    m_state.DesignerDef.Save();
}

void TWyvane98Frm::closeEvent(QCloseEvent* e)
{
    if (!QuerySave()) {
        e->ignore();
        return;
    }
    if (m_created) {
        try {
            saveSettings();
        } catch (...) {
            platform::reportCurrentException();
        }
    }
    e->accept();
}
