#include "designer/ui/entityboxview.h"

#include "designer/design/twdcomp.h"
#include "designer/paint/entitypainter.h"
#include "platform/paintercanvas.h"

#include <QPainter>

EntityBoxView::EntityBoxView(designer::TWDComp* box, int screenPpi, QWidget* parent)
    : QWidget(parent), m_box(box), m_screenPpi(screenPpi)
{
    // Each kind paints what it covers; a frame-only kind lets the page show through.
    setAutoFillBackground(false);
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
    canvas.setResolution(m_screenPpi, m_screenPpi);
    designer::PaintEntityBox(canvas, *m_box, width(), height(), designer::EntityPaintContext{m_screenPpi, m_selected});
}
