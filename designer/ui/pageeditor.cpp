/*
 * Drives the editing on the window's four area paint boxes by filtering their events, the events
 * of the entity box views put on them, and the key presses of the window widget. SelectTool arms a
 * tool. A press on the body, or a rubber-band drag on a header area, sets DropPoint and BandEnd,
 * and CreateEntity then builds a TWDComp, appends it to the design, runs its dialog and keeps or
 * removes it. With the arrow, pressing a box selects it and starts a move or a resize, which the
 * release writes back into the box's edges. The selection lives in the edit state as Selected and
 * PreviousSelection, and most changes clear DesignSaved and end with UpdateEditState.
 */
#include "designer/ui/pageeditor.h"

#include "designer/ui/toolcursors.h"

#include "designer/design/entitydefaults.h"
#include "designer/design/entityorder.h"
#include "designer/design/gridspacing.h"
#include "designer/paint/headerpictureload.h"
#include "designer/paint/rotatedtext.h"
#include "designer/ui/areapaintbox.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/editentity.h"
#include "designer/ui/entityboxview.h"
#include "designer/ui/rubberbandoverlay.h"
#include "designer/ui/tentlstdlg.h"
#include "designer/ui/tscrolltrack.h"
#include "designfile/entityviews.h"
#include "platform/exceptionreport.h"
#include "platform/paintercanvas.h"
#include "platform/process.h"
#include "platform/prompter.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace designer {

namespace {

bool isHeaderKind(int kind)
{
    // This relies on enum order: every kind up to ekHeaderPicture counts as a header kind, plus
    // symbols and patterns. Only header kinds move or resize vertically.
    return kind <= designfile::ekHeaderPicture || kind == designfile::ekHeaderSymbol || kind == designfile::ekHeaderPattern;
}

// Header lines, rectangles, pictures, symbols and patterns resize both
// ways, the data columns only in width; texts, scale bars and body lines
// not at all.
bool resizes(int kind)
{
    switch (kind) {
    case designfile::ekStaticText:
    case designfile::ekEditText:
    case designfile::ekScaleBar:
    case designfile::ekBodyLine:
        return false;
    default:
        // An unknown kind never resizes.
        return designfile::isKnownEntityKind(kind);
    }
}

bool inResizeHandle(const TWDComp& box, int W, int H, QPoint p)
{
    // A header line of direction 0 has its handle at the top-right corner; every other box has it
    // at the bottom-right. The handle is a 6 by 6 pixel square in view coordinates.
    const bool topRight = box.kind() == designfile::ekHeaderLine && designfile::HeaderLineView(box.record).direction() == 0;
    const QRect handle = topRight ? QRect(W - 6, 0, 6, 6) : QRect(W - 6, H - 6, 6, 6);
    return handle.contains(p);
}

// The height of a new text's default text in the default font.
int defaultTextHeight(const DesignFont& font, int ppi)
{
    // A 1 by 1 image is enough of a surface to measure text at the given resolution without a
    // widget.
    QImage surface(1, 1, QImage::Format_RGB32);
    platform::PainterCanvas canvas(&surface);
    canvas.setResolution(ppi, ppi);
    canvas.setFont(EntityFont(font.name, font.size, font.style, ppi));
    return canvas.textExtent(QStringLiteral("Static Text")).cy;
}

}  // namespace

PageEditor::PageEditor(DesignWindowLink& window, DesignState& state, EditState& edit)
    : QObject(window.linkWidget()), w(window), m_state(state), m_edit(edit)
{
    openTextFile = [](const QString& file) { return platform::openDocument(file); };
    EntityPopupMnu = new QMenu(w.linkWidget());
    EntityPopupMnu->setObjectName(QStringLiteral("EntityPopupMnu"));
    EditEntity1 = EntityPopupMnu->addAction(tr("&Edit Entity"));
    SendToBack2 = EntityPopupMnu->addAction(tr("&Send To Back"));
    DeleteEntity1 = EntityPopupMnu->addAction(tr("&Delete Entity"));
    DeleteEntity1->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteEntity1->setShortcutContext(Qt::WidgetShortcut);  // the Edit menu's Del serves the window
    connect(EditEntity1, &QAction::triggered, this, [this] {
        if (m_edit.Selected)
            EditExistingEntity(m_edit.Selected);
    });
    connect(SendToBack2, &QAction::triggered, this, [this] { SendToBack(); });
    connect(DeleteEntity1, &QAction::triggered, this, [this] { DeleteSelectedEntity(); });

    // Mouse tracking lets moves arrive with no button held, so the location display follows the
    // pointer. Each area also gets the filter and its own rubber-band overlay.
    for (int area = 0; area < 4; ++area) {
        AreaPaintBox* pb = w.areaPaintBox(area);
        pb->setMouseTracking(true);
        pb->installEventFilter(this);
        m_band[area] = new RubberBandOverlay(pb);
    }
    // On the window widget itself only key presses are handled.
    w.linkWidget()->installEventFilter(this);
}

// ---- tools ----

void PageEditor::setAreaCursors(TDesignTool tool)
{
    // Header tools arm only the header page now shown and the footer; body tools arm only the
    // body.
    const int header = w.headerPage() == 1 ? designfile::daHeader1 : designfile::daHeader2;
    for (int area = 0; area < 4; ++area) {
        const bool armed = (IsHeaderTool(tool) && (area == header || area == designfile::daFooter))
                           || (IsBodyTool(tool) && area == designfile::daBody);
        if (armed)
            w.areaPaintBox(area)->setCursor(
                ToolCursor(ToolCursorName(tool, area == designfile::daFooter)));
        else
            w.areaPaintBox(area)->unsetCursor();
    }
}

void PageEditor::SelectTool(TDesignTool tool)
{
    if (tool == dtHeaderPicture) {
        platform::FileDialogRequest request;
        request.title = QStringLiteral("Select a Header Picture");
        request.initialDir = w.workFolder();
        request.filter = QStringLiteral("All (*.bmp;*.wmf)|*.bmp;*.wmf|Bitmaps (*.bmp)|*.bmp|Metafiles (*.wmf)|*.wmf");
        const auto file = platform::prompter().openFileName(request);
        // When the picture dialog is cancelled, the old tool is shown again and the current tool
        // stays as it was.
        if (!file) {
            w.showTool(m_edit.CurrentTool);
            return;
        }
        HeaderPictureFile = *file;
    }
    m_edit.CurrentTool = tool;
    // The arrow is never armed, so area presses with it create nothing.
    m_edit.ToolArmed = tool != dtArrow;
    setAreaCursors(tool);
    w.showTool(tool);
}

void PageEditor::toolDone()
{
    m_edit.ToolArmed = false;
    m_edit.CurrentTool = dtArrow;
    setAreaCursors(dtArrow);
    w.showTool(dtArrow);
}

bool PageEditor::snapping() const
{
    return w.snapping();
}

QPoint PageEditor::snap(QPoint p) const
{
    if (!snapping())
        return p;
    // Each coordinate snaps separately to the grid spacing.
    return QPoint(SnapToGrid(p.x(), m_edit.GridSpacing), SnapToGrid(p.y(), m_edit.GridSpacing));
}

void PageEditor::showLocation(QPoint p)
{
    w.showLocation(p);
}

// ---- creating ----

void PageEditor::removeEntity(TWDComp* box)
{
    // A box not in the design is ignored. Its view and the edit state's references go first, while
    // it is still in the list.
    const int index = m_state.IndexOf(box);
    if (index < 0)
        return;
    w.dropEntityView(box);
    m_edit.Forget(box);
    RemoveEntityAt(m_state, index);
}

void PageEditor::finishNewEntity(TWDComp* box, bool cancelled)
{
    if (cancelled) {
        removeEntity(box);
        return;
    }
    select(box);
    m_state.DesignSaved = false;
}

void PageEditor::CreateEntity(int area)
{
    DesignState& state = m_state;
    const TDesignTool tool = m_edit.CurrentTool;
    if (!state.EntityCounter.Add(CategoryOfTool(tool)))
        return;  // the counter said why and went back to the arrow
    auto owned = std::make_unique<TWDComp>();
    TWDComp* box = owned.get();
    // The number passed is one past the current count: with 3 entities, 4 is passed.
    box->name = NextEntityName(state, state.EntityCount() + 1);
    // Only the text tools need a measured height; every other tool passes 0.
    const int textHeight = tool == dtStaticText || tool == dtEditText
                               ? defaultTextHeight(state.DefaultFont, state.ScreenPpi)
                               : 0;
    SetNewEntityDefaults(*box, tool, NewEntityPlace{DropPoint, BandEnd, area}, state.DefaultFont,
                                   textHeight);
    // When the picture fails to load, the counter is given back and the tool reset. The box is
    // never added, and the unique_ptr destroys it on return.
    if (tool == dtHeaderPicture && !LoadHeaderPicture(HeaderPictureFile, *box)) {
        state.EntityCounter.Remove(CategoryOfTool(tool));
        toolDone();
        w.UpdateEditState();
        return;
    }
    // The list takes ownership; box stays valid for the steps below.
    state.EntityList.push_back(std::move(owned));
    w.showEntity(box);
    state.DesignSaved = false;
    w.UpdateEditState();
    bool cancelled = false;
    // Header lines and rectangles skip the dialog because the band already gave their size, so
    // they are never cancelled.
    if (tool != dtHeaderLine && tool != dtHeaderRect)
        cancelled = EditEntity(box);
    finishNewEntity(box, cancelled);
    toolDone();
    w.UpdateEditState();
}

// ---- editing ----

bool PageEditor::EditEntity(TWDComp* box)
{
    // Starting from true makes an exception count as a cancel, which for a new entity means
    // removal.
    bool cancelled = true;
    try {
        cancelled = designer::EditEntity(*box, m_state, w.linkWidget());
    } catch (...) {
        platform::reportCurrentException();
    }
    // The box is placed and repainted whether the dialog was accepted, cancelled or threw.
    w.PlaceEntity(box);
    if (EntityBoxView* view = w.viewOf(box))
        view->update();
    return cancelled;
}

void PageEditor::EditExistingEntity(TWDComp* box)
{
    EditEntity(box);
    m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::ClearOldSelection()
{
    TWDComp* previous = m_edit.PreviousSelection;
    // The previous box is unmarked only when it differs from the current one, so selecting the
    // same box again keeps its mark.
    if (previous && previous != m_edit.Selected)
        if (EntityBoxView* view = w.viewOf(previous))
            view->setSelected(false);
}

void PageEditor::select(TWDComp* box)
{
    // The new box is marked before the old one is unmarked.
    m_edit.PreviousSelection = m_edit.Selected;
    m_edit.Selected = box;
    if (EntityBoxView* view = w.viewOf(box))
        view->setSelected(true);
    ClearOldSelection();
}

void PageEditor::DeleteSelectedEntity()
{
    if (!m_edit.Selected)
        return;
    removeEntity(m_edit.Selected);
    // Both are cleared so that ClearOldSelection never reaches a removed box.
    m_edit.Selected = m_edit.PreviousSelection = nullptr;
    m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::SendToBack()
{
    TWDComp* box = m_edit.Selected;
    if (!box)
        return;
    // The index is read before the entity moves to the back; after SendEntityToBack, that index
    // holds the entity the comment below describes.
    const int index = m_state.IndexOf(box);
    // The widget is lowered among its siblings so the screen stacking matches the list.
    if (EntityBoxView* view = w.viewOf(box))
        view->lower();
    SendEntityToBack(m_state, index);
    // The selection passes to the entity that lay just below it.
    m_edit.PreviousSelection = box;
    m_edit.Selected = m_state.EntityList[index].get();
    if (EntityBoxView* view = w.viewOf(m_edit.Selected))
        view->setSelected(true);
    ClearOldSelection();
    m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::StepSelection(int step)
{
    const int count = m_state.EntityCount();
    if (count == 0)
        return;
    int next = 0;
    if (m_edit.Selected) {
        const int i = m_state.IndexOf(m_edit.Selected);
        // The index wraps both ways: with count 5, index 0 and step -1, (-1 % 5 + 5) % 5 gives 4.
        // With nothing selected, the first entity is chosen.
        next = ((i + step) % count + count) % count;
    }
    select(m_state.EntityList[next].get());
    w.UpdateEditState();
}

// ---- copy and paste ----

void PageEditor::Copy2Click()
{
    if (!m_edit.Selected) {
        platform::prompter().information(QStringLiteral("Nothing selected to copy or cut."));
        return;
    }
    m_edit.CopyBuffer.Copy(*m_edit.Selected);
    w.UpdateEditState();
}

void PageEditor::Cut1Click()
{
    if (!m_edit.Selected) {
        platform::prompter().information(QStringLiteral("Nothing selected to copy or cut."));
        return;
    }
    // The check above runs first, so with nothing selected only one message appears and nothing is
    // deleted.
    Copy2Click();
    DeleteSelectedEntity();
}

void PageEditor::Paste1Click()
{
    // An empty buffer makes pasting do nothing.
    if (!m_edit.CopyBuffer.full)
        return;
    DesignState& state = m_state;
    const designfile::TEntityCategory category = CategoryOfKind(m_edit.CopyBuffer.entity.kind());
    // When the counter refuses the category, nothing is pasted.
    if (!state.EntityCounter.Add(category))
        return;
    const QString fresh = NextEntityName(state, state.EntityCount() + 1);
    auto owned = std::make_unique<TWDComp>(m_edit.CopyBuffer.Paste(w.headerPage(), fresh));
    // A header item moved to the other page keeps its name whatever that
    // page holds: the compiler fills every item of a name, so "Well Name"
    // pasted onto header 2 is filled there as on header 1.
    TWDComp* box = owned.get();
    state.EntityList.push_back(std::move(owned));
    w.showEntity(box);
    const bool cancelled = EditEntity(box);
    // A cancelled paste removes the new box; unlike CreateEntity, the tool is not touched.
    if (cancelled) {
        removeEntity(box);
        w.UpdateEditState();
        return;
    }
    state.DesignSaved = false;
    select(box);
    w.UpdateEditState();
}

// ---- the entity list ----

void PageEditor::ViewEntityList()
{
    TEntLstDlg dialog(m_state, w.linkWidget());
    dialog.openTextFile = openTextFile;
    dialog.folder = w.workFolder();
    // Deletions made in the list go through removeEntity, so views and edit state follow them.
    dialog.deleteEntity = [this](TWDComp* box) {
        removeEntity(box);
        m_state.DesignSaved = false;
    };
    const int result = ExecDialog(dialog);
    // The list leaves nothing selected.
    for (TWDComp* b : {m_edit.Selected, m_edit.PreviousSelection})
        if (EntityBoxView* view = w.viewOf(b))
            view->setSelected(false);
    m_edit.Selected = m_edit.PreviousSelection = nullptr;
    if (result == TEntLstDlg::LoadResult) {
        // The chosen entity may be null, and then nothing is selected or edited.
        if (TWDComp* box = dialog.ChosenEntity()) {
            select(box);
            EditEntity(box);
            m_state.DesignSaved = false;
        }
    }
    w.UpdateEditState();
}

// ---- mouse ----

void PageEditor::bodyPress(QPoint p)
{
    // An unarmed press does nothing. An armed tool of the wrong kind beeps and stays armed.
    if (!m_edit.ToolArmed)
        return;
    if (!IsBodyTool(m_edit.CurrentTool)) {
        platform::prompter().beep();
        return;
    }
    // Disarming before creating keeps a second press from starting another entity.
    m_edit.ToolArmed = false;
    DropPoint = snap(p);
    CreateEntity(designfile::daBody);
}

void PageEditor::headerPress(int area, QPoint p)
{
    if (!m_edit.ToolArmed)
        return;
    if (!IsHeaderTool(m_edit.CurrentTool)) {
        platform::prompter().beep();
        return;
    }
    m_edit.ToolArmed = false;
    DropPoint = snap(p);
    // A plain click gives a band of zero extent, ending where it starts.
    BandEnd = DropPoint;
    CreateEntity(area);
}

void PageEditor::bandPress(AreaPaintBox* area, QPoint p)
{
    Q_UNUSED(area);
    if (!m_edit.ToolArmed)
        return;
    if (!IsHeaderTool(m_edit.CurrentTool)) {
        platform::prompter().beep();
        return;
    }
    // The tool stays armed through the drag; the entity is made at release.
    DropPoint = BandEnd = snap(p);
    RubberBanding = true;
}

void PageEditor::bandMove(AreaPaintBox* area, QPoint p)
{
    showLocation(p);
    if (!RubberBanding)
        return;
    BandEnd = snap(p);
    const int tool = m_edit.CurrentTool;
    // Only the overlay of the area under the pointer is updated. Text tools and header lines show
    // a line; the other tools show a rectangle.
    for (int a = 0; a < 4; ++a)
        if (w.areaPaintBox(a) == area)
            m_band[a]->showBand(DropPoint, BandEnd, tool == dtStaticText || tool == dtEditText || tool == dtHeaderLine);
}

void PageEditor::bandRelease(AreaPaintBox* area)
{
    if (!RubberBanding)
        return;
    RubberBanding = false;
    for (RubberBandOverlay* band : m_band)
        band->hideBand();
    // Only indices 1 to 3 are looked up; any other area gets daHeader1.
    int tag = designfile::daHeader1;
    for (int a = 1; a < 4; ++a)
        if (w.areaPaintBox(a) == area)
            tag = a;
    // toolDone and the cleared DesignSaved follow even when CreateEntity was refused.
    CreateEntity(tag);
    toolDone();
    m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::areaPress(AreaPaintBox* area, QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A body press goes ahead whatever the button; header areas react only to the left button.
    if (area == w.areaPaintBox(designfile::daBody))
        bodyPress(p);
    else if (e->button() == Qt::LeftButton)
        bandPress(area, p);
}

void PageEditor::areaMove(AreaPaintBox* area, QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (area == w.areaPaintBox(designfile::daBody))
        showLocation(p);
    else
        bandMove(area, p);
}

void PageEditor::areaRelease(AreaPaintBox* area, QMouseEvent*)
{
    if (area != w.areaPaintBox(designfile::daBody))
        bandRelease(area);
}

void PageEditor::boxPress(EntityBoxView* view, QMouseEvent* e)
{
    TWDComp* box = view->box();
    // The cast assumes every box view sits directly on an area paint box.
    auto* area = static_cast<AreaPaintBox*>(view->parentWidget());
    // The press point is converted from view coordinates to area coordinates.
    const QPoint inArea = view->mapToParent(e->position().toPoint());
    const int tool = m_edit.CurrentTool;
    if (tool != dtArrow) {
        // The tools act on the area under the box.
        if (tool == dtHeaderLine || tool == dtHeaderRect) {
            if (area != w.areaPaintBox(designfile::daBody))
                bandPress(area, inArea);
        } else if (IsHeaderTool(tool)) {
            if (box->area != designfile::daBody)
                headerPress(box->area, inArea);
        } else {
            // Body tools map the global position into the body area, whichever area the box lies
            // on.
            bodyPress(w.areaPaintBox(designfile::daBody)->mapFromGlobal(e->globalPosition().toPoint()));
        }
        return;
    }
    // A right press only selects and opens the menu; no move starts.
    if (e->button() == Qt::RightButton) {
        select(box);
        w.UpdateEditState();
        EntityPopupMnu->popup(e->globalPosition().toPoint());
        return;
    }
    // Any left press on a box clears DesignSaved, even if nothing then moves.
    m_state.DesignSaved = false;
    select(box);
    // The handle test uses the press point in the view's own coordinates.
    if (resizes(box->kind()) && inResizeHandle(*box, view->width(), view->height(), e->position().toPoint())) {
        ResizingEntity = true;
        // The press height is kept for direction-0 header lines, whose height grows as the pointer
        // goes up.
        m_pressHeight = view->height();
        QApplication::setOverrideCursor(Qt::SizeHorCursor);
        return;
    }
    m_pressPoint = m_lastPoint = inArea;
    // The scale bar's bar position is kept so the release can shift it by the same step.
    if (box->kind() == designfile::ekScaleBar)
        m_pressBarX = designfile::ScaleBarView(box->record).barX();
    MovingEntity = true;
    // The mouse stays within the visible part of the box's area (its
    // scroll box's client, which the area covers beyond the page too)
    // until the release, so no box is dropped where it cannot be seen.
    m_confine = QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    if (const QWidget* client = area->parentWidget())
        m_confine &= QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
}

QPoint PageEditor::confinedInArea(EntityBoxView* view, QMouseEvent* e) const
{
    QPoint global = e->globalPosition().toPoint();
    if (!m_confine.isEmpty() && !m_confine.contains(global)) {
        // QRect right() and bottom() are the last pixels inside, so a clamped point stays within
        // the rect.
        global = QPoint(std::clamp(global.x(), m_confine.left(), m_confine.right()),
                        std::clamp(global.y(), m_confine.top(), m_confine.bottom()));
        // The pointer itself goes back inside; the box follows the pointer.
        QCursor::setPos(global);
    }
    return view->parentWidget()->mapFromGlobal(global);
}

void PageEditor::boxMove(EntityBoxView* view, QMouseEvent* e)
{
    TWDComp* box = view->box();
    auto* area = static_cast<AreaPaintBox*>(view->parentWidget());
    const QPoint inArea = view->mapToParent(e->position().toPoint());
    showLocation(inArea);
    // While a line or rectangle tool is active, moving over a box continues the band.
    if (m_edit.CurrentTool == dtHeaderLine || m_edit.CurrentTool == dtHeaderRect) {
        if (area != w.areaPaintBox(designfile::daBody))
            bandMove(area, inArea);
        return;
    }
    if (MovingEntity) {
        const QPoint at = confinedInArea(view, e);
        showLocation(at);
        // The view follows the pointer by the step since the last move, unsnapped; snapping
        // happens at the release.
        const QPoint d = at - m_lastPoint;
        // Body columns keep their depth range: they move sideways only.
        view->move(view->x() + d.x(), view->y() + (isHeaderKind(box->kind()) ? d.y() : 0));
        m_lastPoint = at;
    } else if (ResizingEntity) {
        const int kind = box->kind();
        const QPoint p = e->position().toPoint();
        int width = view->width(), height = view->height();
        if (kind == designfile::ekHeaderLine)
            height = designfile::HeaderLineView(box->record).direction() == 0 ? m_pressHeight - p.y() : p.y() + 4;
        else if (isHeaderKind(kind))
            height = p.y();
        width = kind == designfile::ekHeaderLine ? p.x() + 4 : p.x();
        // The size never goes below 2 by 2; reaching that limit beeps.
        if (width < 2 || height < 2) {
            platform::prompter().beep();
            width = std::max(2, width);
            height = std::max(2, height);
        }
        view->resize(width, height);
    }
}

void PageEditor::boxRelease(EntityBoxView* view, QMouseEvent* e)
{
    TWDComp* box = view->box();
    auto* area = static_cast<AreaPaintBox*>(view->parentWidget());
    if (m_edit.CurrentTool != dtArrow) {
        if (m_edit.CurrentTool == dtHeaderLine || m_edit.CurrentTool == dtHeaderRect)
            if (area != w.areaPaintBox(designfile::daBody))
                bandRelease(area);
        w.UpdateEditState();
        return;
    }
    if (ResizingEntity) {
        // Only header kinds take a new y2; every kind takes x2 from its x1 and the view width.
        if (isHeaderKind(box->kind()))
            box->y2 = box->y1 + view->height();
        box->x2 = box->x1 + view->width();
        ResizingEntity = false;
        QApplication::restoreOverrideCursor();
    } else if (MovingEntity) {
        const QPoint inArea = confinedInArea(view, e);
        m_confine = QRect();
        // The step is measured from the press point, not the last move, so snapping applies to the
        // whole drag.
        int dx = inArea.x() - m_pressPoint.x();
        int dy = inArea.y() - m_pressPoint.y();
        if (snapping()) {
            // The displacement snaps, not the position.
            dx = SnapToGrid(dx, m_edit.GridSpacing);
            dy = SnapToGrid(dy, m_edit.GridSpacing);
        }
        if (isHeaderKind(box->kind())) {
            box->y1 += dy;
            box->y2 += dy;
        }
        box->x1 += dx;
        box->x2 += dx;
        // The bar moves with its box, by the same snapped step.
        if (box->kind() == designfile::ekScaleBar)
            designfile::ScaleBarEdit(box->record).setBarX(m_pressBarX + dx);
        MovingEntity = false;
        QApplication::restoreOverrideCursor();
        // The view is placed again from the updated box, replacing its unsnapped drag position.
        w.PlaceEntity(box);
    }
    view->update();
    w.UpdateEditState();
}

// ---- keys ----

bool PageEditor::keyPress(QKeyEvent* e)
{
    // The text is tested before the key code, so the bracket characters work whatever key produces
    // them.
    if (e->text() == QLatin1String("]")) {
        StepSelection(1);
        return true;
    }
    if (e->text() == QLatin1String("[")) {
        StepSelection(-1);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with nothing selected is passed on, not consumed.
        if (!m_edit.Selected)
            return false;
        EditExistingEntity(m_edit.Selected);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Backspace and Delete are consumed even when nothing is selected.
        DeleteSelectedEntity();
        return true;
    default:
        return false;
    }
}

bool PageEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing thrown in a handler may reach the event loop.
    try {
        if (watched == w.linkWidget()) {
            if (event->type() == QEvent::KeyPress)
                return keyPress(static_cast<QKeyEvent*>(event));
            return false;
        }
        if (event->type() == QEvent::ChildAdded) {
            // Entity boxes get the editor's mouse handling as they are put on an area.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
            return false;
        }
        if (auto* view = qobject_cast<EntityBoxView*>(watched)) {
            // Only mouse events are taken as such; others pass through untouched.
            auto* e = dynamic_cast<QMouseEvent*>(event);
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                boxPress(view, e);
                return true;
            case QEvent::MouseMove:
                boxMove(view, e);
                return true;
            case QEvent::MouseButtonRelease:
                boxRelease(view, e);
                return true;
            case QEvent::MouseButtonDblClick:
                if (m_edit.CurrentTool == dtArrow && e->button() == Qt::LeftButton) {
                    // A double click ends any move or resize its first press began, restoring the
                    // cursor before the dialog opens.
                    if (MovingEntity || ResizingEntity)
                        QApplication::restoreOverrideCursor();
                    MovingEntity = ResizingEntity = false;
                    m_confine = QRect();
                    EditExistingEntity(view->box());
                }
                return true;
            default:
                return false;
            }
        }
        if (auto* area = qobject_cast<AreaPaintBox*>(watched)) {
            // Only mouse events are taken as such; others pass through untouched.
            auto* e = dynamic_cast<QMouseEvent*>(event);
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                areaPress(area, e);
                return true;
            case QEvent::MouseMove:
                areaMove(area, e);
                return true;
            case QEvent::MouseButtonRelease:
                areaRelease(area, e);
                return true;
            default:
                return false;
            }
        }
    } catch (...) {
        platform::reportCurrentException();
        // After the report, the event counts as handled.
        return true;
    }
    return false;
}

}  // namespace designer
