/*
 * Draws the first page of a scaled print in the widget's pixels. The page rectangle is fitted into
 * the widget in the paper's proportions, and the diagram's rectangle, in inches from PrintScaling,
 * is mapped onto it by the ratio of the page's pixels to its inches. Painting clips the diagram to
 * the page, so a diagram larger than the paper shows only the part that falls on the first page.
 */
#include "viewer/ui/scalingpreview.h"

#include "viewer/printing/printscaling.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace viewer {

ScalingPreview::ScalingPreview(const viewer::PrintScaling& scaling, QWidget* parent)
    : QWidget(parent), m_scaling(scaling)
{
    setMinimumSize(260, 260);
}

QRect ScalingPreview::pageShape() const
{
    // The page takes most of the width, its height in the page's proportion;
    // room is left for the size labels on the right and below.
    const auto& page = m_scaling.page;
    int w = width() - 90;
    // Example: a page 200 pixels wide at 8.5 by 11 inches gets round(11 / 8.5 x 200) = 259 pixels;
    // a result taller than the room is cut to it, and the width follows from the cut height.
    int h = page.widthInches() > 0 ? int(std::nearbyint(page.heightInches() / page.widthInches() * w)) : w;
    if (h > height() - 30) {
        h = height() - 30;
        w = page.heightInches() > 0 ? int(std::nearbyint(page.widthInches() / page.heightInches() * h)) : h;
    }
    return QRect(10, 10, std::max(1, w), std::max(1, h));
}

QRect ScalingPreview::diagramShape() const
{
    const QRect p = pageShape();
    const QRectF d = m_scaling.diagramOnPage();
    // A page of zero size divides by 1 inch instead of by zero.
    const double pw = m_scaling.page.widthInches() > 0 ? m_scaling.page.widthInches() : 1.0;
    const double ph = m_scaling.page.heightInches() > 0 ? m_scaling.page.heightInches() : 1.0;
    auto px = [](double v) {
        // A scale too small for the picture would overflow its pixels.
        return int(std::nearbyint(std::clamp(v, -1e6, 1e6)));
    };
    return QRect(p.left() + px(d.left() / pw * p.width()), p.top() + px(d.top() / ph * p.height()),
                 px(d.width() / pw * p.width()), px(d.height() / ph * p.height()));
}

void ScalingPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect page = pageShape();
    p.fillRect(page, Qt::white);
    p.setClipRect(page);
    p.fillRect(diagramShape(), Qt::blue);
    p.setClipping(false);
    p.setPen(Qt::red);
    p.setBrush(Qt::NoBrush);
    p.drawRect(page.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QPoint(page.left() + page.width() / 2 - 30, page.bottom() + 18), m_scaling.pageWidthText());
    p.drawText(QPoint(page.right() + 6, page.top() + page.height() / 2), m_scaling.pageHeightText());
}

}  // namespace viewer
