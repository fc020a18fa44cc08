#include "viewer/ui/vistrelimage.h"

#include <QMouseEvent>
#include <QPainter>

VistrelImage::VistrelImage(QWidget* parent) : QWidget(parent)
{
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
        p.drawRect(m_band.normalized());
    }
}

void VistrelImage::mousePressEvent(QMouseEvent* event)
{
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
