#pragma once
// The seam between the page editor and the designer's main window, so that
// the editor never reaches into the window's widgets and neither includes
// the other.

#include "designer/design/tdesigntool.h"

#include <QPoint>
#include <QString>

class QWidget;

namespace designer {

class AreaPaintBox;
class EntityBoxView;
class TWDComp;

// What the page editor asks of the window that shows the design.
class DesignWindowLink {
public:
    virtual ~DesignWindowLink() = default;
    // The window itself: the parent of the entity dialogs and the popup menu.
    virtual QWidget* linkWidget() = 0;
    // The paint box of a page area (0 body, 1 header 1, 2 header 2, 3 footer).
    virtual AreaPaintBox* areaPaintBox(int area) const = 0;
    // The widget that shows an entity; nullptr when it has none.
    virtual EntityBoxView* viewOf(const TWDComp* box) const = 0;
    // Makes the widget of an entity new in the design and shows it at its
    // place, above the others.
    virtual EntityBoxView* showEntity(TWDComp* box) = 0;
    // Deletes the widget of an entity that leaves the design.
    virtual void dropEntityView(const TWDComp* box) = 0;
    // Puts the entity's widget at its stored place on its area.
    virtual void PlaceEntity(TWDComp* box) = 0;
    // The modified mark and the commands that need a selection or a copy.
    virtual void UpdateEditState() = 0;
    // The header page shown, 1 or 2.
    virtual int headerPage() const = 0;
    virtual bool snapping() const = 0;
    // The mouse position in the status panel.
    virtual void showLocation(QPoint p) = 0;
    // Marks the tool's button and menu item as the chosen one.
    virtual void showTool(TDesignTool tool) = 0;
    // The folder where the designer's file dialogs start: that of the design
    // being edited.
    virtual QString workFolder() const = 0;
};

}  // namespace designer
