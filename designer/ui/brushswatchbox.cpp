/*
 * Draws eight brush patterns in one of two layouts and maps a press to a 1-based swatch number.
 * Fixed uses constant pixel positions; Fitted divides the box's current width. A press sets the
 * swatch, which repaints, and then emits changed with it.
 */
#include "designer/ui/brushswatchbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace designer {

namespace {
// Indexed by swatch - 1; the eighth swatch has no brush.
constexpr Qt::BrushStyle SwatchBrush[8] = {Qt::SolidPattern, Qt::BDiagPattern,  Qt::FDiagPattern, Qt::CrossPattern,
                                           Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern,   Qt::NoBrush};
}

BrushSwatchBox::BrushSwatchBox(Layout layout, int ppi, QWidget* parent)
    : QWidget(parent), m_layout(layout), m_margin(std::max(1, ppi / 30))
{
    // Fixed asks for at least 227 x 31 pixels.
    setMinimumSize(sizeHint());
}

QSize BrushSwatchBox::sizeHint() const
{
    if (m_layout == Layout::Fixed)
        return {3 + 28 * 8, 31};
    return {8 * 28 + m_margin, 34};
}

void BrushSwatchBox::setSwatch(int swatch)
{
    m_swatch = swatch;
    update();
}

int BrushSwatchBox::swatchAt(int x) const
{
    // Adding 0.999 before truncating rounds x / 28 up: x from 1 to 28 gives 1, and 29 gives 2. x =
    // 0 gives 0, raised to 1. x = 225 gives 9, which selects no swatch.
    if (m_layout == Layout::Fixed)
        return std::max(1, int(std::trunc(x / 28.0 + 0.999)));
    // Each column is width / 8 pixels, at least 1; a press past the eighth column gives 9 or more.
    return x / std::max(1, width() / 8) + 1;
}

void BrushSwatchBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (m_layout == Layout::Fixed) {
        for (int i = 1; i <= 8; ++i) {
            // Squares of 24 pixels start at x = 3, 28 apart; the -1 adjustment keeps a 1-pixel
            // outline inside those 24 pixels.
            const QRect r(3 + 28 * (i - 1), 3, 24, 24);
            p.setPen(Qt::black);
            p.setBrush(QBrush(Qt::black, SwatchBrush[i - 1]));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (m_swatch >= 1 && m_swatch <= 8) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            // A 2-pixel frame around the chosen square: swatch 1 gives a frame at (2, 2), 28 x 27.
            p.drawRect(QRectF(28 * (m_swatch - 1) + 1 + 1, 1 + 1, 30 - 2, 29 - 2));
        }
        return;
    }
    const int m = m_margin;
    // The side of each square: width 227 with margin 3 gives 224 / 8 - 3 = 25.
    const int s = (width() - m) / 8 - m;
    for (int i = 1; i <= 8; ++i) {
        const QColor c = i == m_swatch ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0);
        p.setPen(c);
        p.setBrush(QBrush(c, SwatchBrush[i - 1]));
        p.drawRect(QRect(m + (i - 1) * (s + m), m, s, height() - 3 * m).adjusted(0, 0, -1, -1));
    }
}

void BrushSwatchBox::mousePressEvent(QMouseEvent* e)
{
    setSwatch(swatchAt(int(e->position().x())));
    emit changed(m_swatch);
}

}  // namespace designer
