/*
 * Builds the zoom cursor and the image widget, which paints its image unscaled at the top-left
 * with an optional XOR rubber band and forwards mouse events to callbacks set by the owner.
 * setImage and setRubberBand store state and schedule a repaint that paintEvent reads.
 */
#include "viewer/ui/vistrelimage.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace viewer {

QCursor ZoomCursor()
{
    // Black strokes on a white rim, so that it shows on any drawing.
    QBitmap shape(32, 32), mask(32, 32);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    auto draw = [](QBitmap& b, int width, bool rim) {
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Rim pens are two pixels wider, so the mask reaches one pixel past each stroke; mask-only
        // pixels show white, giving the white rim.
        p.setPen(QPen(Qt::color1, width + (rim ? 2 : 0), Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPoint(12, 12), 8, 8);
        p.setPen(QPen(Qt::color1, 3 + (rim ? 2 : 0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(18, 18, 27, 27);
        p.setPen(QPen(Qt::color1, 1 + (rim ? 2 : 0)));
        p.drawLine(8, 12, 16, 12);
        p.drawLine(12, 8, 12, 16);
    };
    draw(shape, 2, false);
    draw(mask, 2, true);
    // Hot spot (12, 12) is the glass's centre, where the circle and plus are drawn.
    return QCursor(shape, mask, 12, 12);
}

VistrelImage::VistrelImage(QWidget* parent) : QWidget(parent)
{
    // Move events arrive even with no button held, so the owner's move callback can follow the
    // pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void VistrelImage::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void VistrelImage::setRubberBand(const QRect& band, bool shown)
{
    m_band = band;
    m_bandShown = shown;
    update();
}

void VistrelImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_image.isNull())
        p.drawImage(0, 0, m_image);
    if (m_bandShown) {
        // Inverted like a not-xor pen, so the band shows on any colour.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::NoBrush);
        // Normalised so a band dragged up or left still draws as a proper rectangle.
        p.drawRect(m_band.normalized());
    }
}

void VistrelImage::mousePressEvent(QMouseEvent* event)
{
    // An unset callback is skipped, so the event is simply ignored.
    if (onMouseDown)
        onMouseDown(event);
}

void VistrelImage::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event);
}

void VistrelImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event);
}

}  // namespace viewer
