/*
 * Shows a fixed-size image, white at first, with an optional rubber line over it, and passes
 * left-button presses, drags and releases to the pressed, moved and released callbacks, each only
 * when one is set.
 */
#include "graphics/ui/editorimage.h"

#include <QMouseEvent>
#include <QPainter>

namespace gfx {

EditorImage::EditorImage(int width, int height, QWidget* parent)
    : QWidget(parent), m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    setFixedSize(width, height);
    setCursor(Qt::CrossCursor);
}

void EditorImage::setRubberLine(std::optional<QLine> line)
{
    m_rubber = line;
    // Repainting draws the image afresh, so the old line vanishes and only the new one shows.
    update();
}

void EditorImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    if (m_rubber) {
        // With a black pen this mode inverts the pixels under the line, so it stays visible over
        // any colour.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(QPen(Qt::black, 0));
        p.drawLine(*m_rubber);
    }
}

void EditorImage::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && pressed)
        pressed(e->position().toPoint());
}

void EditorImage::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && moved)
        moved(e->position().toPoint());
}

void EditorImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && released)
        released(e->position().toPoint());
}

}  // namespace gfx
