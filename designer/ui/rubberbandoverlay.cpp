/*
 * Draws the rubber band as a child widget of an area that mouse events pass through. Each show
 * covers the whole area, rises above the entity boxes, and paints a dotted one-pixel line or
 * rectangle between the stored points.
 */
#include "designer/ui/rubberbandoverlay.h"

#include <QPainter>

namespace designer {

RubberBandOverlay::RubberBandOverlay(QWidget* area) : QWidget(area)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void RubberBandOverlay::showBand(QPoint start, QPoint end, bool line)
{
    m_start = start;
    m_end = end;
    m_line = line;
    // The geometry is reset on every show so the overlay keeps covering an area that has resized.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void RubberBandOverlay::hideBand()
{
    hide();
}

void RubberBandOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (m_line)
        p.drawLine(m_start, m_end);
    else
        p.drawRect(QRect(m_start, m_end).normalized());
}

}  // namespace designer
