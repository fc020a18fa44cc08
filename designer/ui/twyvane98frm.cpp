// The designer window itself: its page areas and status panel, the start
// from the settings, scrolling, the entity widgets and closing. Its menus
// and options are in twyvane98frm_commands.cpp, the files in _files.cpp
// and the printer in _printing.cpp.

#include "designer/ui/twyvane98frm.h"

#include "designer/design/gridspacing.h"
#include "designer/paint/designrenderer.h"
#include "designer/ui/areapaintbox.h"
#include "designer/ui/entityboxview.h"
#include "designer/ui/pageeditor.h"
#include "designer/ui/thruler.h"
#include "designer/ui/tscrolltrack.h"
#include "designer/ui/windowplacement.h"
#include "designfile/ui/tlogformatopendlg.h"
#include "graphics/viewerwindowhook.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "platform/commandline.h"
#include "platform/filelookup.h"
#include "platform/filenames.h"
#include "platform/fonts.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace designer {

namespace {

// Makes a status panel tool button with an object name, text and tooltip. Auto-raise is off, so
// its frame is drawn at all times rather than only on hover.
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

// Installs the replaceable hooks (printer check, page measuring, format file dialog, page setup)
// and then builds the menus, areas and status panel in that order. buildStatusPanel appends to the
// central widget layout that buildAreas creates. PageEditor is made last because it takes this
// window with its state and edit objects.
TWyvane98Frm::TWyvane98Frm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TWyvane98Frm"));
    // Any installed printer counts. With none, measurePrinterPage falls back to the PDF page's
    // paper and orientation.
    printerAvailable = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    measurePrinterPage = [this] {
        if (!hasPrinter())
            return platform::paperPage(m_pdfPage.paper, m_pdfPage.orientation);
        return platform::measurePrinter(printer());
    };
    openFormatFile = [](QString& fileName, const QString& folder) {
        return designfile::OpenFormatFileDialog(fileName, 79, QString(), folder);
    };
    runPrinterSetup = [this](QPrinter& p) { QPageSetupDialog(&p, this).exec(); };
    // When the entity counter calls onRefused, the current tool returns to the arrow.
    m_state.EntityCounter.onRefused = [this] { SelectTool(dtArrow); };
    buildMenus();
    buildAreas();
    buildStatusPanel();
    m_editor = new PageEditor(*this, m_state, m_edit);
    setCaption();
}

TWyvane98Frm::~TWyvane98Frm() = default;

// Creates one page area: a TScrollTrack carrying the tag, with an AreaPaintBox as its single
// content widget, returned through the reference. Only horizontal moves and client resizes are
// connected, so areas share one horizontal position and reach, while each scrolls vertically on
// its own.
TScrollTrack* TWyvane98Frm::makeArea(int tag, AreaPaintBox*& paintBox, QWidget* parent)
{
    auto* scroll = new TScrollTrack(parent);
    scroll->SetTag(tag);
    paintBox = new AreaPaintBox;
    scroll->setWidget(paintBox);
    // The viewport is filled white, so any part of the client that the content widget doesn't
    // paint also shows white.
    QPalette pal = scroll->viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    scroll->viewport()->setPalette(pal);
    scroll->viewport()->setAutoFillBackground(true);
    connect(scroll, &TScrollTrack::OnHorizMove, this, &TWyvane98Frm::AreaHorizMove);
    connect(scroll, &TScrollTrack::OnClientResize, this, [this] { fitHorzReach(); });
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
    // The ruler is a child of Panel1 with no layout, so placeRuler positions it by hand.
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
    // Without the frame a tab widget draws around its page, which would put
    // the header pages two pixels right of the ruler and the body: every
    // page area starts at the ruler's 0.
    HeaderNB->setDocumentMode(true);
    // The header areas are made without a parent; addTab below reparents them into the tab widget.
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

    // The footer's splitter and area, never shown.
    auto* Splitter2 = new QWidget(central);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setFixedHeight(3);
    Splitter2->hide();
    layout->addWidget(Splitter2);

    // The footer area exists although hidden, so AreaScroll, areaPaintBox, the horizontal sync and
    // fitHorzReach can treat all four areas alike. While hidden, SetHorizPos widens its bar's
    // range to take the position.
    FooterScroll = makeArea(3, FooterPB, central);
    FooterScroll->setObjectName(QStringLiteral("FooterScroll"));
    FooterPB->setObjectName(QStringLiteral("FooterPB"));
    FooterScroll->hide();

    setCentralWidget(central);
}

// Builds the status row and appends it below the splitter in the central widget's layout, so it
// must run after buildAreas. Grid and Snap start checked; FormCreate later sets them from the
// settings.
void TWyvane98Frm::buildStatusPanel()
{
    auto* StatusPNL = new QWidget(centralWidget());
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
    auto* ResUD = new QWidget(StatusPNL);
    ResUD->setObjectName(QStringLiteral("ResUD"));
    ResUD->setToolTip(tr("Change grid spacing."));
    auto* spin = new QVBoxLayout(ResUD);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    QToolButton* ResUpBtn = statusButton(ResUD, QStringLiteral("ResUpBtn"), QString(), tr("Change grid spacing."));
    ResUpBtn->setArrowType(Qt::UpArrow);
    ResUpBtn->setFixedSize(16, 10);
    QToolButton* ResDownBtn = statusButton(ResUD, QStringLiteral("ResDownBtn"), QString(), tr("Change grid spacing."));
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
    // Checkable auto-exclusive buttons with the same parent act as a radio pair: checking one
    // unchecks the other.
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

    QToolButton* PrevEntBtn = statusButton(StatusPNL, QStringLiteral("PrevEntBtn"), QStringLiteral("<<"), tr("Previous entity."));
    QToolButton* NextEntBtn = statusButton(StatusPNL, QStringLiteral("NextEntBtn"), QStringLiteral(">>"), tr("Next entity."));
    // m_editor is created after this method returns, in the constructor; these lambdas read it
    // only when the buttons are clicked.
    connect(PrevEntBtn, &QToolButton::clicked, this, [this] { m_editor->StepSelection(-1); });
    connect(NextEntBtn, &QToolButton::clicked, this, [this] { m_editor->StepSelection(1); });
    row->addWidget(PrevEntBtn);
    row->addWidget(NextEntBtn);
    row->addStretch(1);

    // The cast relies on buildAreas having given the central widget a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
    layout->addWidget(StatusPNL);
}

// If the first argument can't be held as given, the error is reported and the start continues with
// no arguments, so no file from the command line is opened.
void TWyvane98Frm::FormCreate(int argc, const char* const* argv)
{
    if (argc > 1 && !platform::heldAsGiven(argv[1])) {
        platform::prompter().error(platform::unheldNameText(QString(), argv[1]) + QLatin1Char('.'));
        FormCreate(QStringList());
        return;
    }
    FormCreate(platform::argumentsOf(argc, argv));
}

// Runs the start. It loads the designer settings and restores from them the geometry, grid, snap,
// tutorial and file history. It then picks the design, preferring an openable command-line file
// over the last one, sets the area ranges, and loads the design unless it is Untitled. m_created
// is set last, so a close before then saves no settings.
void TWyvane98Frm::FormCreate(const QStringList& arguments)
{
    m_helpFile = kit::ProgramDir() + kit::ExeBaseName() + QStringLiteral(".hlp");
    HeaderPageClick(0);

    m_edit.ToolArmed = false;
    m_state.DesignSaved = true;
    m_edit.CurrentTool = dtArrow;
    m_state.ScreenPpi = platform::screenPixelsPerInch();

    m_state.DesignerDef.Load();
    const TDesignerSettings& s = m_state.DesignerDef.Settings;

    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    setGeometry(KeepOnScreen(QRect(s.left, s.top, s.width, s.height), screens));
    m_edit.GridSpacing = ClampGridSpacing(s.gridSpacing);
    Snap1->setChecked(s.snapToGrid);
    SnapBTN->setChecked(s.snapToGrid);
    ShowGrid1->setChecked(s.showGrid);
    GridBTN->setChecked(s.showGrid);
    ShowTutorial1->setChecked(s.showTutorial);
    if (s.showTutorial)
        startTutorial();

    // The last design is taken only if it can still be opened; otherwise the window starts
    // Untitled.
    const QString last = TWyvanerDef::Text(s.currentFile);
    m_currentDesignFile = !last.isEmpty() && kit::FileCanOpen(last) ? platform::absoluteFileName(last) : Untitled;

    QStringList stored;
    // History slots are read up to the first empty one; any filled slots after it are ignored.
    for (const QByteArray& slot : s.history) {
        if (slot.isEmpty())
            break;
        stored << platform::absoluteFileName(TWyvanerDef::Text(slot));
    }
    m_history.SetEntries(stored);
    AddToHistory(QString());

    ResPNL->setText(QStringLiteral(" ") + QString::number(m_edit.GridSpacing));
    repaintAreas();

    // The command-line file replaces the last design only if it can be opened. The check uses its
    // first 255 characters, while the full name is the one kept.
    if (!arguments.isEmpty() && kit::FileCanOpen(arguments.first().left(255)))
        m_currentDesignFile = platform::absoluteFileName(arguments.first());

    m_edit.ClearSelection();
    m_state.DefaultFont = DesignFont();

    // The vertical ranges are per-area constants; the footer's horizontal range is read after
    // UpdatePageSize has run.
    UpdatePageSize();
    FooterScroll->SetHorzRange(m_pageWidthPixels);
    BodyScroll->SetVertRange(BodyVertRange);
    ScrollTrack2->SetVertRange(HeaderVertRange);
    ScrollTrack3->SetVertRange(HeaderVertRange);
    FooterScroll->SetVertRange(FooterVertRange);

    m_state.EntityCounter.Clear();
    m_workFolder = QDir::currentPath();
    setCaption();
    // DesignSaved is set true again after loading, so a freshly loaded design shows as unmodified.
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
    // Both names are found without regard to case, and no script means no tutorial. A missing
    // player still gives the expected path, dir plus Demo.Exe, to RunProgram.
    const auto script = platform::findFileNoCase(dir, kit::ExeBaseName() + QStringLiteral(".Dbd"));
    if (!script || !kit::FileCanOpen(*script))
        return;
    const QString player = platform::findFileNoCase(dir, QStringLiteral("Demo.Exe")).value_or(dir + QStringLiteral("Demo.Exe"));
    kit::RunProgram(player, {*script});
}

// Brings every other area and the ruler to the sender's horizontal position. SetHorizPos moves the
// other bars without emitting OnHorizMove, so this handler does not recurse. The equality check
// skips a position that has already been applied.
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

void TWyvane98Frm::fitHorzReach()
{
    if (!BodyScroll || !ScrollTrack2 || !ScrollTrack3 || !FooterScroll)
        return;  // still being built
    // The header pages have a vertical bar the body lacks: each area scrolls
    // as far as the narrowest client needs to show the whole page, so that
    // all stop at the same position, the page's end in view in every one.
    const TScrollTrack* header = HeaderNB->currentIndex() == 1 ? ScrollTrack3 : ScrollTrack2;
    // For example, with an 800 px page, a 700 px body client and a 683 px header client, narrowed
    // by its vertical bar, the reach for all four areas is 800 - 683 = 117. A client wider than
    // the page gives 0.
    const int narrowest = std::min(BodyScroll->viewport()->width(), header->viewport()->width());
    const int reach = std::max(0, m_pageWidthPixels - narrowest);
    for (TScrollTrack* area : {ScrollTrack2, ScrollTrack3, FooterScroll, BodyScroll})
        area->SetHorzReach(reach);
}

// Maps the body viewport's top-left into Panel1's coordinates, so the ruler follows the body
// whatever frames lie between. For example, origin 2 and scroll 50 put the ruler at x -48.
void TWyvane98Frm::placeRuler()
{
    // The ruler's 0 sits over the left edge of the body's page.
    const int origin = Panel1->mapFromGlobal(BodyScroll->viewport()->mapToGlobal(QPoint(0, 0))).x();
    HRuler1->move(origin - m_horizPos, 0);
}

void TWyvane98Frm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Done on the first show only, when the splitter has its real height; later shows keep the
    // split the user chose.
    if (!m_splitterPlaced) {
        // The whole body range in view, the header above it.
        m_splitterPlaced = true;
        // The body needs its vertical range plus both frame edges and the horizontal bar. For
        // example, range 400, frame 1 and bar 17 give 419, so a 600 px splitter is split 181 and
        // 419. The header never gets less than 35.
        const int body = BodyVertRange + BodyScroll->frameWidth() * 2 + BodyScroll->horizontalScrollBar()->sizeHint().height();
        const int total = Splitter1->height();
        Splitter1->setSizes({std::max(35, total - body), std::min(body, std::max(35, total - 35))});
    }
    placeRuler();
}

void TWyvane98Frm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // A resize can shift the body viewport within the window, so the ruler is placed again.
    placeRuler();
}

// Any area number other than the two headers and the footer maps to the body.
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

// Uses the same mapping as AreaScroll, so an area's scroll box and paint box always belong
// together.
AreaPaintBox* TWyvane98Frm::areaPaintBox(int area) const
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

// Null when the box has no view, for example an entity of an unknown kind, which showEntityViews
// skips.
EntityBoxView* TWyvane98Frm::viewOf(const TWDComp* box) const
{
    const auto it = m_views.find(box);
    return it == m_views.end() ? nullptr : it->second;
}

EntityBoxView* TWyvane98Frm::showEntity(TWDComp* box)
{
    // The view is parented to its area's paint box, so it scrolls with that content. It is
    // registered in m_views before PlaceEntity, which finds it through viewOf.
    auto* view = new EntityBoxView(box, m_state, areaPaintBox(box->area));
    m_views[box] = view;
    PlaceEntity(box);
    view->show();
    view->raise();  // later entities lie above earlier ones
    return view;
}

// Deletes the box's view and its map entry; a box without a view is ignored.
void TWyvane98Frm::dropEntityView(const TWDComp* box)
{
    const auto it = m_views.find(box);
    if (it == m_views.end())
        return;
    delete it->second;
    m_views.erase(it);
}

void TWyvane98Frm::PlaceEntity(TWDComp* box)
{
    EntityBoxView* view = viewOf(box);
    if (!view)
        return;
    const TScrollTrack* area = AreaScroll(box->area);
    // Converts content coordinates to client coordinates by subtracting the scroll position, which
    // PlaceChild adds back. For example, x1 120 with scroll 50 passes 70, and the view lands at
    // 120 in the content. Negative sizes become 0.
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

// Views are deleted before the state drops its entities, so no view is left pointing at a freed
// box. SetHorizPos emits no move, so m_horizPos and the ruler are reset here by hand. The footer's
// vertical position is not reset.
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

int TWyvane98Frm::headerPage() const
{
    // Returns 1 or 2 from the menu check, not the tab index 0 or 1.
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

// Refreshes the modified label and the clipboard commands: Paste needs a full copy buffer, and Cut
// and Copy need a selection.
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
    // A path the settings file cannot hold is said once in the run, when
    // its design becomes the one edited, rather than at every close.
    if (m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) != 0) {
        const QString leftOut = m_state.DesignerDef.PathLeftOutMessage(m_currentDesignFile);
        if (!leftOut.isEmpty() && kit::FirstTimeLeftOut(m_state.DesignerDef.SettingsFileName(), m_currentDesignFile))
            platform::prompter().warning(leftOut);
    }
}

void TWyvane98Frm::saveSettings()
{
    TDesignerSettings& s = m_state.DesignerDef.Settings;
    // When maximised or minimised, the normal geometry is stored instead, so the next start opens
    // at the last restored size and place.
    const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    s.left = g.left();
    s.top = g.top();
    s.width = g.width();
    s.height = g.height();
    s.gridSpacing = m_edit.GridSpacing;
    s.snapToGrid = Snap1->isChecked();
    s.showGrid = ShowGrid1->isChecked();
    s.showTutorial = ShowTutorial1->isChecked();
    // A path the file cannot hold is left out (said when it became the
    // design's): stored as "?", it would name another file at the next start.
    s.currentFile = TWyvanerDef::PathField(m_currentDesignFile).value_or(QByteArray());
    // Slots the list does not reach keep what they held.
    int k = 0;
    // Entries the file can't hold are skipped without using a slot, so later entries move up. For
    // example, with the second of three unstorable, slots 0 and 1 get the first and the third.
    for (const QString& entry : m_history.Entries()) {
        if (k == TDesignerSettings::HistorySlots)
            break;
        if (const std::optional<QByteArray> field = TWyvanerDef::PathField(entry))
            s.history[k++] = *field;
    }
    m_state.DesignerDef.Save();
}

// Closing is refused when QuerySave returns false or a viewer window stays open. Settings are
// saved only once FormCreate has finished.
void TWyvane98Frm::closeEvent(QCloseEvent* e)
{
    if (!QuerySave()) {
        e->ignore();
        return;
    }
    // The viewer windows (library indexes) end with the program; one kept
    // open by its question keeps the program open. Closed later, by the
    // program's end, a kept window's question would come back at once.
    if (!gfx::CloseViewerWindows()) {
        e->ignore();
        return;
    }
    if (m_created) {
        // A folder that takes no file is said once in the run; the window closes all the same.
        kit::SaveSettingsOrSay([this] { saveSettings(); });
    }
    e->accept();
}

}  // namespace designer
