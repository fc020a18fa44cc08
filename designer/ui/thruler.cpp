/*
 * Paints the designer's horizontal ruler: a yellow strip with a black border and the ticks
 * RulerTicks lays out for the current unit, pixel density and width. Changing the unit or density
 * repaints it; SetAlignHRuler also moves and stretches it against its parent.
 */
#include "designer/ui/thruler.h"

#include "designer/ui/rulerticks.h"

#include <QPainter>

namespace designer {

THRuler::THRuler(QWidget* parent) : QWidget(parent)
{
    resize(768, 33);
    setAutoFillBackground(false);
}

void THRuler::SetInches(bool on)
{
    m_inches = on;
    update();
}

void THRuler::SetAlignHRuler(int align)
{
    // Out-of-range values leave both the alignment and the geometry unchanged.
    if (align < 0 || align > 2)
        return;
    m_align = align;
    // Top and bottom alignment take the parent's width, as an aligned control does.
    if (align != 0 && parentWidget()) {
        // Top puts the ruler at y 0; bottom sets y to the parent's height less its own, e.g. 600 -
        // 33 = 567.
        const int y = align == 1 ? 0 : parentWidget()->height() - height();
        setGeometry(0, y, parentWidget()->width(), height());
    }
}

void THRuler::setPixelsPerInch(int ppi)
{
    m_ppi = ppi;
    update();
}

void THRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 0));  // yellow
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    const QFontMetrics fm(f);
    for (const RulerTick& t : RulerTicks(m_inches, m_ppi, width())) {
        p.drawLine(t.x, 1, t.x, t.length);
        if (!t.label.isEmpty())
            p.drawText(t.x + 3, 9 + fm.ascent(), t.label);
    }
}

}  // namespace designer
