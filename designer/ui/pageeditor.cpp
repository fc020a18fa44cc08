#include "designer/ui/pageeditor.h"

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
#include "designer/ui/twyvane98frm.h"
#include "platform/exceptionreport.h"
#include "platform/paintercanvas.h"
#include "platform/process.h"
#include "platform/prompter.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

using designer::TWDComp;

namespace {

bool isHeaderKind(int kind)
{
    return kind <= design::ekHeaderPicture || kind == design::ekHeaderSymbol || kind == design::ekHeaderPattern;
}

// Header lines, rectangles, pictures, symbols and patterns resize both
// ways, the data columns only in width; texts, scale bars and body lines
// not at all.
bool resizes(int kind)
{
    switch (kind) {
    case design::ekStaticText:
    case design::ekEditText:
    case design::ekScaleBar:
    case design::ekBodyLine:
        return false;
    default:
        return design::isKnownEntityKind(kind);
    }
}

bool inResizeHandle(const TWDComp& box, int W, int H, QPoint p)
{
    const bool topRight = box.kind() == design::ekHeaderLine && box.record.u8(design::off::headerline::Direction) == 0;
    const QRect handle = topRight ? QRect(W - 6, 0, 6, 6) : QRect(W - 6, H - 6, 6, 6);
    return handle.contains(p);
}

// The height of a new text's default text in the default font.
int defaultTextHeight(const designer::DesignFont& font, int ppi)
{
    QImage surface(1, 1, QImage::Format_RGB32);
    platform::PainterCanvas canvas(&surface);
    canvas.setResolution(ppi, ppi);
    canvas.setFont(designer::EntityFont(font.name, font.size, font.style, ppi));
    return canvas.textExtent(QStringLiteral("Static Text")).cy;
}

}  // namespace

PageEditor::PageEditor(TWyvane98Frm& frm) : QObject(&frm), w(frm)
{
    openTextFile = [](const QString& file) { return platform::openDocument(file); };
    EntityPopupMnu = new QMenu(&w);
    EntityPopupMnu->setObjectName(QStringLiteral("EntityPopupMnu"));
    EditEntity1 = EntityPopupMnu->addAction(tr("&Edit Entity"));
    SendToBack2 = EntityPopupMnu->addAction(tr("&Send To Back"));
    DeleteEntity1 = EntityPopupMnu->addAction(tr("&Delete Entity"));
    DeleteEntity1->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteEntity1->setShortcutContext(Qt::WidgetShortcut);  // the Edit menu's Del serves the window
    connect(EditEntity1, &QAction::triggered, this, [this] {
        if (w.m_selectedEntity)
            EditExistingEntity(w.m_selectedEntity);
    });
    connect(SendToBack2, &QAction::triggered, this, [this] { SendToBack(); });
    connect(DeleteEntity1, &QAction::triggered, this, [this] { DeleteSelectedEntity(); });

    for (int area = 0; area < 4; ++area) {
        AreaPaintBox* pb = w.AreaPaintBoxOf(area);
        pb->setMouseTracking(true);
        pb->installEventFilter(this);
        m_band[area] = new RubberBandOverlay(pb);
    }
    w.installEventFilter(this);
}

// ---- tools ----

void PageEditor::setAreaCursors(TDesignTool tool)
{
    Qt::CursorShape shape = Qt::CrossCursor;
    if (tool == dtStaticText || tool == dtEditText)
        shape = Qt::IBeamCursor;
    const int header = w.Header11->isChecked() ? design::daHeader1 : design::daHeader2;
    for (int area = 0; area < 4; ++area) {
        const bool armed = (designer::IsHeaderTool(tool) && (area == header || area == design::daFooter))
                           || (designer::IsBodyTool(tool) && area == design::daBody);
        if (armed)
            w.AreaPaintBoxOf(area)->setCursor(shape);
        else
            w.AreaPaintBoxOf(area)->unsetCursor();
    }
}

void PageEditor::SelectTool(TDesignTool tool)
{
    if (tool == dtHeaderPicture) {
        platform::FileDialogRequest request;
        request.title = QStringLiteral("Select a Header Picture");
        request.filter = QStringLiteral("All (*.bmp;*.wmf)|*.bmp;*.wmf|Bitmaps (*.bmp)|*.bmp|Metafiles (*.wmf)|*.wmf");
        const auto file = platform::prompter().openFileName(request);
        if (!file) {
            w.ToolActions[w.m_currentTool]->setChecked(true);
            return;
        }
        HeaderPictureFile = *file;
    }
    w.m_currentTool = tool;
    w.m_toolArmed = tool != dtArrow;
    setAreaCursors(tool);
    w.ToolActions[tool]->setChecked(true);
}

void PageEditor::toolDone()
{
    w.m_toolArmed = false;
    w.m_currentTool = dtArrow;
    setAreaCursors(dtArrow);
    w.ToolActions[dtArrow]->setChecked(true);
}

bool PageEditor::snapping() const
{
    return w.Snap1->isChecked();
}

QPoint PageEditor::snap(QPoint p) const
{
    if (!snapping())
        return p;
    return QPoint(designer::SnapToGrid(p.x(), w.m_gridSpacing), designer::SnapToGrid(p.y(), w.m_gridSpacing));
}

void PageEditor::showLocation(QPoint p)
{
    w.XYLocationPNL->setText(QStringLiteral("%1, %2").arg(p.x()).arg(p.y()));
}

// ---- creating ----

EntityBoxView* PageEditor::showBox(TWDComp* box)
{
    auto* view = new EntityBoxView(box, w.m_state, w.AreaPaintBoxOf(box->area));
    w.m_views[box] = view;
    w.PlaceEntity(box);
    view->show();
    view->raise();
    return view;
}

void PageEditor::removeEntity(TWDComp* box)
{
    const int index = w.m_state.IndexOf(box);
    if (index < 0)
        return;
    if (EntityBoxView* view = w.ViewOf(box)) {
        w.m_views.erase(box);
        delete view;
    }
    if (w.m_selectedEntity == box)
        w.m_selectedEntity = nullptr;
    if (w.m_previousSelection == box)
        w.m_previousSelection = nullptr;
    designer::RemoveEntityAt(w.m_state, index);
}

void PageEditor::finishNewEntity(TWDComp* box, bool cancelled)
{
    if (cancelled) {
        removeEntity(box);
        return;
    }
    select(box);
    w.m_state.DesignSaved = false;
}

void PageEditor::CreateEntity(int area)
{
    designer::DesignState& state = w.m_state;
    const TDesignTool tool = w.m_currentTool;
    if (!state.EntityCounter.Add(designer::CategoryOfTool(tool)))
        return;  // the counter said why and went back to the arrow
    auto owned = std::make_unique<TWDComp>();
    TWDComp* box = owned.get();
    box->name = designer::NextEntityName(state, state.EntityCount() + 1);
    const int textHeight = tool == dtStaticText || tool == dtEditText
                               ? defaultTextHeight(state.DefaultFont, state.ScreenPpi)
                               : 0;
    designer::SetNewEntityDefaults(*box, tool, designer::NewEntityPlace{DropPoint, BandEnd, area}, state.DefaultFont,
                                   textHeight);
    if (tool == dtHeaderPicture && !designer::LoadHeaderPicture(HeaderPictureFile, *box)) {
        state.EntityCounter.Remove(designer::CategoryOfTool(tool));
        toolDone();
        w.UpdateEditState();
        return;
    }
    state.EntityList.push_back(std::move(owned));
    showBox(box);
    state.DesignSaved = false;
    w.UpdateEditState();
    bool cancelled = false;
    if (tool != dtHeaderLine && tool != dtHeaderRect)
        cancelled = EditEntity(box);
    finishNewEntity(box, cancelled);
    toolDone();
    w.UpdateEditState();
}

// ---- editing ----

bool PageEditor::EditEntity(TWDComp* box)
{
    bool cancelled = true;
    try {
        cancelled = designer::EditEntity(*box, w.m_state, &w);
    } catch (...) {
        platform::reportCurrentException();
    }
    w.PlaceEntity(box);
    if (EntityBoxView* view = w.ViewOf(box))
        view->update();
    return cancelled;
}

void PageEditor::EditExistingEntity(TWDComp* box)
{
    EditEntity(box);
    w.m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::ClearOldSelection()
{
    TWDComp* previous = w.m_previousSelection;
    if (previous && previous != w.m_selectedEntity)
        if (EntityBoxView* view = w.ViewOf(previous))
            view->setSelected(false);
}

void PageEditor::select(TWDComp* box)
{
    w.m_previousSelection = w.m_selectedEntity;
    w.m_selectedEntity = box;
    if (EntityBoxView* view = w.ViewOf(box))
        view->setSelected(true);
    ClearOldSelection();
}

void PageEditor::DeleteSelectedEntity()
{
    if (!w.m_selectedEntity)
        return;
    removeEntity(w.m_selectedEntity);
    w.m_selectedEntity = w.m_previousSelection = nullptr;
    w.m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::SendToBack()
{
    TWDComp* box = w.m_selectedEntity;
    if (!box)
        return;
    const int index = w.m_state.IndexOf(box);
    if (EntityBoxView* view = w.ViewOf(box))
        view->lower();
    designer::SendEntityToBack(w.m_state, index);
    // The selection passes to the entity that lay just below it.
    w.m_previousSelection = box;
    w.m_selectedEntity = w.m_state.EntityList[index].get();
    if (EntityBoxView* view = w.ViewOf(w.m_selectedEntity))
        view->setSelected(true);
    ClearOldSelection();
    w.m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::StepSelection(int step)
{
    const int count = w.m_state.EntityCount();
    if (count == 0)
        return;
    int next = 0;
    if (w.m_selectedEntity) {
        const int i = w.m_state.IndexOf(w.m_selectedEntity);
        next = ((i + step) % count + count) % count;
    }
    select(w.m_state.EntityList[next].get());
    w.UpdateEditState();
}

// ---- copy and paste ----

void PageEditor::Copy2Click()
{
    if (!w.m_selectedEntity) {
        platform::prompter().information(QStringLiteral("Nothing selected to copy or cut."));
        return;
    }
    CopyBuffer.Copy(*w.m_selectedEntity);
    w.m_copyBufferFull = true;
    w.UpdateEditState();
}

void PageEditor::Cut1Click()
{
    if (!w.m_selectedEntity) {
        platform::prompter().information(QStringLiteral("Nothing selected to copy or cut."));
        return;
    }
    Copy2Click();
    DeleteSelectedEntity();
}

void PageEditor::Paste1Click()
{
    if (!CopyBuffer.full)
        return;
    designer::DesignState& state = w.m_state;
    const design::TEntityCategory category = designer::CategoryOfKind(CopyBuffer.entity.kind());
    if (!state.EntityCounter.Add(category))
        return;
    const QString fresh = designer::NextEntityName(state, state.EntityCount() + 1);
    auto owned = std::make_unique<TWDComp>(CopyBuffer.Paste(w.Header11->isChecked() ? 1 : 2, fresh));
    TWDComp* box = owned.get();
    // A name moved to the other header page stays unless that page already
    // holds it: the same name on both pages is how one data block fills both.
    if (box->name != fresh) {
        for (const auto& other : state.EntityList)
            if (other->area == box->area && other->name.compare(box->name, Qt::CaseInsensitive) == 0) {
                box->name = fresh;
                box->record.setName(fresh);
                break;
            }
    }
    state.EntityList.push_back(std::move(owned));
    showBox(box);
    const bool cancelled = EditEntity(box);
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
    TEntLstDlg dialog(w.m_state, &w);
    dialog.openTextFile = openTextFile;
    dialog.deleteEntity = [this](TWDComp* box) {
        removeEntity(box);
        w.m_state.DesignSaved = false;
    };
    const int result = designer::ExecDialog(dialog);
    // The list leaves nothing selected.
    for (TWDComp* b : {w.m_selectedEntity, w.m_previousSelection})
        if (EntityBoxView* view = w.ViewOf(b))
            view->setSelected(false);
    w.m_selectedEntity = w.m_previousSelection = nullptr;
    if (result == TEntLstDlg::LoadResult) {
        if (TWDComp* box = dialog.ChosenEntity()) {
            select(box);
            EditEntity(box);
            w.m_state.DesignSaved = false;
        }
    }
    w.UpdateEditState();
}

// ---- mouse ----

void PageEditor::bodyPress(QPoint p)
{
    if (!w.m_toolArmed)
        return;
    if (!designer::IsBodyTool(w.m_currentTool)) {
        platform::prompter().beep();
        return;
    }
    w.m_toolArmed = false;
    DropPoint = snap(p);
    CreateEntity(design::daBody);
}

void PageEditor::headerPress(int area, QPoint p)
{
    if (!w.m_toolArmed)
        return;
    if (!designer::IsHeaderTool(w.m_currentTool)) {
        platform::prompter().beep();
        return;
    }
    w.m_toolArmed = false;
    DropPoint = snap(p);
    BandEnd = DropPoint;
    CreateEntity(area);
}

void PageEditor::bandPress(AreaPaintBox* area, QPoint p)
{
    Q_UNUSED(area);
    if (!w.m_toolArmed)
        return;
    if (!designer::IsHeaderTool(w.m_currentTool)) {
        platform::prompter().beep();
        return;
    }
    DropPoint = BandEnd = snap(p);
    RubberBanding = true;
}

void PageEditor::bandMove(AreaPaintBox* area, QPoint p)
{
    showLocation(p);
    if (!RubberBanding)
        return;
    BandEnd = snap(p);
    const int tool = w.m_currentTool;
    for (int a = 0; a < 4; ++a)
        if (w.AreaPaintBoxOf(a) == area)
            m_band[a]->showBand(DropPoint, BandEnd, tool == dtStaticText || tool == dtEditText || tool == dtHeaderLine);
}

void PageEditor::bandRelease(AreaPaintBox* area)
{
    if (!RubberBanding)
        return;
    RubberBanding = false;
    for (RubberBandOverlay* band : m_band)
        band->hideBand();
    int tag = design::daHeader1;
    for (int a = 1; a < 4; ++a)
        if (w.AreaPaintBoxOf(a) == area)
            tag = a;
    CreateEntity(tag);
    toolDone();
    w.m_state.DesignSaved = false;
    w.UpdateEditState();
}

void PageEditor::areaPress(AreaPaintBox* area, QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (area == w.BodyPB)
        bodyPress(p);
    else if (e->button() == Qt::LeftButton)
        bandPress(area, p);
}

void PageEditor::areaMove(AreaPaintBox* area, QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (area == w.BodyPB)
        showLocation(p);
    else
        bandMove(area, p);
}

void PageEditor::areaRelease(AreaPaintBox* area, QMouseEvent*)
{
    if (area != w.BodyPB)
        bandRelease(area);
}

void PageEditor::boxPress(EntityBoxView* view, QMouseEvent* e)
{
    TWDComp* box = view->box();
    auto* area = static_cast<AreaPaintBox*>(view->parentWidget());
    const QPoint inArea = view->mapToParent(e->position().toPoint());
    const int tool = w.m_currentTool;
    if (tool != dtArrow) {
        // The tools act on the area under the box.
        if (tool == dtHeaderLine || tool == dtHeaderRect) {
            if (area != w.BodyPB)
                bandPress(area, inArea);
        } else if (designer::IsHeaderTool(tool)) {
            if (box->area != design::daBody)
                headerPress(box->area, inArea);
        } else {
            bodyPress(w.BodyPB->mapFromGlobal(e->globalPosition().toPoint()));
        }
        return;
    }
    if (e->button() == Qt::RightButton) {
        select(box);
        w.UpdateEditState();
        EntityPopupMnu->popup(e->globalPosition().toPoint());
        return;
    }
    w.m_state.DesignSaved = false;
    select(box);
    if (resizes(box->kind()) && inResizeHandle(*box, view->width(), view->height(), e->position().toPoint())) {
        ResizingEntity = true;
        m_pressHeight = view->height();
        QApplication::setOverrideCursor(Qt::SizeHorCursor);
        return;
    }
    m_pressPoint = m_lastPoint = inArea;
    if (box->kind() == design::ekScaleBar)
        m_pressBarX = box->record.real6(design::off::scalebar::BarX);
    MovingEntity = true;
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
}

void PageEditor::boxMove(EntityBoxView* view, QMouseEvent* e)
{
    TWDComp* box = view->box();
    auto* area = static_cast<AreaPaintBox*>(view->parentWidget());
    const QPoint inArea = view->mapToParent(e->position().toPoint());
    showLocation(inArea);
    if (w.m_currentTool == dtHeaderLine || w.m_currentTool == dtHeaderRect) {
        if (area != w.BodyPB)
            bandMove(area, inArea);
        return;
    }
    if (MovingEntity) {
        const QPoint d = inArea - m_lastPoint;
        // Body columns keep their depth range: they move sideways only.
        view->move(view->x() + d.x(), view->y() + (isHeaderKind(box->kind()) ? d.y() : 0));
        m_lastPoint = inArea;
    } else if (ResizingEntity) {
        const int kind = box->kind();
        const QPoint p = e->position().toPoint();
        int width = view->width(), height = view->height();
        if (kind == design::ekHeaderLine)
            height = box->record.u8(design::off::headerline::Direction) == 0 ? m_pressHeight - p.y() : p.y() + 4;
        else if (isHeaderKind(kind))
            height = p.y();
        width = kind == design::ekHeaderLine ? p.x() + 4 : p.x();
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
    if (w.m_currentTool != dtArrow) {
        if (w.m_currentTool == dtHeaderLine || w.m_currentTool == dtHeaderRect)
            if (area != w.BodyPB)
                bandRelease(area);
        w.UpdateEditState();
        return;
    }
    if (ResizingEntity) {
        if (isHeaderKind(box->kind()))
            box->y2 = box->y1 + view->height();
        box->x2 = box->x1 + view->width();
        ResizingEntity = false;
        QApplication::restoreOverrideCursor();
    } else if (MovingEntity) {
        const QPoint inArea = view->mapToParent(e->position().toPoint());
        int dx = inArea.x() - m_pressPoint.x();
        int dy = inArea.y() - m_pressPoint.y();
        if (snapping()) {
            // The displacement snaps, not the position.
            dx = designer::SnapToGrid(dx, w.m_gridSpacing);
            dy = designer::SnapToGrid(dy, w.m_gridSpacing);
        }
        if (isHeaderKind(box->kind())) {
            box->y1 += dy;
            box->y2 += dy;
        }
        box->x1 += dx;
        box->x2 += dx;
        // The bar moves with its box, by the same snapped step.
        if (box->kind() == design::ekScaleBar)
            box->record.setReal6(design::off::scalebar::BarX, m_pressBarX + dx);
        MovingEntity = false;
        QApplication::restoreOverrideCursor();
        w.PlaceEntity(box);
    }
    view->update();
    w.UpdateEditState();
}

// ---- keys ----

bool PageEditor::keyPress(QKeyEvent* e)
{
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
        if (!w.m_selectedEntity)
            return false;
        EditExistingEntity(w.m_selectedEntity);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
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
        if (watched == &w) {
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
                if (w.m_currentTool == dtArrow && e->button() == Qt::LeftButton) {
                    if (MovingEntity || ResizingEntity)
                        QApplication::restoreOverrideCursor();
                    MovingEntity = ResizingEntity = false;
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
        return true;
    }
    return false;
}
