#include "designer/ui/entityboxview.h"

#include "designer/design/designstate.h"
#include "designer/design/twdcomp.h"
#include "designer/paint/entitypainter.h"
#include "platform/paintercanvas.h"

#include <QPainter>

namespace designer {

EntityBoxView::EntityBoxView(TWDComp* box, const DesignState& state, QWidget* parent)
    : QWidget(parent), m_box(box), m_state(&state)
{
    // Each kind paints what it covers; a frame-only kind lets the page show through.
    setAutoFillBackground(false);
    // Moves over the box without a button show the area's coordinates too.
    setMouseTracking(true);
}

void EntityBoxView::setSelected(bool on)
{
    m_selected = on;
    update();
}

void EntityBoxView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::PainterCanvas canvas(&painter);
    const int ppi = m_state->ScreenPpi;
    canvas.setResolution(ppi, ppi);
    const auto& settings = m_state->DesignerDef.Settings;
    const EntityPaintContext context{ppi, m_selected,
                                               TWyvanerDef::Text(settings.symbolLibrary),
                                               TWyvanerDef::Text(settings.patternLibrary)};
    PaintEntityBox(canvas, *m_box, width(), height(), context);
}

}  // namespace designer
