#pragma once
// PageEditor: the mouse and key work of the designer's main window on its
// page areas. It arms the entity tools, drops new entities (with the
// rubber band on the headers), selects, moves, resizes and edits entity
// boxes, steps through them with the keys, deletes them, sends them to the
// back, copies and pastes them, and runs the entity list. It works on the
// design and edit state the window owns and reaches the window only through
// its link.

#include "designer/design/designstate.h"
#include "designer/design/editstate.h"
#include "designer/ui/designwindowlink.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace designer {

class AreaPaintBox;
class EntityBoxView;
class RubberBandOverlay;
class TWDComp;

class PageEditor : public QObject {
    Q_OBJECT
public:
    PageEditor(DesignWindowLink& window, DesignState& state, EditState& edit);

    // Opens the entity list's text file with the desktop's viewer; false
    // when nothing could open it. Tests replace it.
    std::function<bool(const QString& file)> openTextFile;

    QString HeaderPictureFile;
    QPoint DropPoint;
    QPoint BandEnd;
    bool RubberBanding = false;
    bool MovingEntity = false;
    bool ResizingEntity = false;

    QMenu* EntityPopupMnu = nullptr;
    QAction* EditEntity1 = nullptr;
    QAction* SendToBack2 = nullptr;
    QAction* DeleteEntity1 = nullptr;

    void SelectTool(TDesignTool tool);
    // Makes an entity of the current tool at DropPoint (and BandEnd) on the area.
    void CreateEntity(int area);
    // Runs the box's dialog and puts the box back on its area; true when cancelled.
    bool EditEntity(TWDComp* box);
    // The dialog of an entity already in the design: the design counts as
    // changed whatever the user answers.
    void EditExistingEntity(TWDComp* box);
    void DeleteSelectedEntity();
    void SendToBack();
    // Steps the selection forwards (1) or backwards (-1) through the stack.
    void StepSelection(int step);
    void ClearOldSelection();
    void Copy2Click();
    void Cut1Click();
    void Paste1Click();
    void ViewEntityList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Selection: the previous one is remembered and unmarked.
    void select(TWDComp* box);
    // Takes the entity out of the design, with its widget; a selection of it goes too.
    void removeEntity(TWDComp* box);
    // A new box after its dialog: kept and selected, or dropped.
    void finishNewEntity(TWDComp* box, bool cancelled);
    bool snapping() const;
    QPoint snap(QPoint p) const;
    void showLocation(QPoint p);
    void setAreaCursors(TDesignTool tool);
    void toolDone();

    void areaPress(AreaPaintBox* area, QMouseEvent* e);
    void areaMove(AreaPaintBox* area, QMouseEvent* e);
    void areaRelease(AreaPaintBox* area, QMouseEvent* e);
    void bodyPress(QPoint p);
    void headerPress(int area, QPoint p);
    void bandPress(AreaPaintBox* area, QPoint p);
    void bandMove(AreaPaintBox* area, QPoint p);
    void bandRelease(AreaPaintBox* area);
    void boxPress(EntityBoxView* view, QMouseEvent* e);
    void boxMove(EntityBoxView* view, QMouseEvent* e);
    void boxRelease(EntityBoxView* view, QMouseEvent* e);
    // The mouse position of a move in the box's area, kept inside the
    // area's visible client: the pointer is put back when it left it.
    QPoint confinedInArea(EntityBoxView* view, QMouseEvent* e) const;
    bool keyPress(QKeyEvent* e);

    DesignWindowLink& w;
    DesignState& m_state;
    EditState& m_edit;
    RubberBandOverlay* m_band[4] = {};
    QPoint m_pressPoint;     // of a move, in the area's pixels
    QPoint m_lastPoint;
    QPoint m_pressGlobal;
    QRect m_confine;         // of a move, in screen coordinates; empty otherwise
    int m_pressHeight = 0;   // of a resize
    double m_pressBarX = 0;  // a scale bar's bar position at the press
};

}  // namespace designer
