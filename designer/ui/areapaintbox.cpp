/*
 * Paints a white area box with a grid of grey dots, one every spacing pixels each way. The dots
 * are kept inside the page and the repainted rectangle. setGrid and setPageSize only store their
 * values and ask for a repaint.
 */
#include "designer/ui/areapaintbox.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace designer {

AreaPaintBox::AreaPaintBox(QWidget* parent) : QWidget(parent)
{
    // The white window colour is filled automatically, so paintEvent draws only the dots.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void AreaPaintBox::setGrid(bool on, int spacing)
{
    m_gridOn = on;
    m_spacing = spacing;
    update();
}

void AreaPaintBox::setPageSize(QSize page)
{
    // An unchanged page size skips the repaint.
    if (page == m_page)
        return;
    m_page = page;
    update();
}

void AreaPaintBox::paintEvent(QPaintEvent* e)
{
    // A spacing below 1 would never end the loops.
    if (!m_gridOn || m_spacing < 1)
        return;
    const QRect r = e->rect();
    // A default QSize is invalid, so until a page is set the whole widget is used.
    const int w = m_page.isValid() ? std::min(width(), m_page.width()) : width();
    const int h = m_page.isValid() ? std::min(height(), m_page.height()) : height();
    std::vector<QPoint> points;
    // The repaint rectangle's edge is rounded down to a grid line, but never to 0: with spacing
    // 10, a left edge of 37 starts at 30, and a left edge of 5 gives 0, raised to 10.
    const int firstX = std::max(m_spacing, (r.left() / m_spacing) * m_spacing);
    const int firstY = std::max(m_spacing, (r.top() / m_spacing) * m_spacing);
    // Strictly below w and h, so no dots fall on the page's right or bottom edge.
    for (int y = firstY; y < h && y <= r.bottom(); y += m_spacing)
        for (int x = firstX; x < w && x <= r.right(); x += m_spacing)
            points.emplace_back(x, y);
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    p.drawPoints(points.data(), int(points.size()));
}

}  // namespace designer
