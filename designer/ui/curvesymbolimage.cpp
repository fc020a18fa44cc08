/*
 * Paints curve symbols into images. drawSymbol draws one shape inside a given rectangle, inset by
 * 4 pixels, with whatever pen and brush the painter holds. CurveSymbolImage draws one shape in a
 * colour on white inside a black frame; CurveSymbolStackImage stacks all four shapes in black.
 */
#include "designer/ui/curvesymbolimage.h"

#include <QPainter>
#include <QPolygon>

namespace designer {

namespace {
void drawSymbol(QPainter& p, int x, int y, int w, int h, int shape)
{
    // Halves by integer division, as the symbols always were drawn.
    switch (shape) {
    // QRect's corner form treats the bottom-right point as inside, so the -1 gives the same
    // 4-pixel inset on the right and bottom as on the left and top.
    case 0: p.drawRect(QRect(QPoint(x + 4, y + 4), QPoint(x + w - 4 - 1, y + h - 4 - 1))); break;
    case 1:
        // The vertices sit at the midpoints of the inset edges; with w = 25, the top vertex is at
        // x + 12.
        p.drawPolygon(QPolygon({QPoint(x + w / 2, y + 4), QPoint(x + 4, y + h / 2), QPoint(x + w / 2, y + h - 4),
                                QPoint(x + w - 4, y + h / 2)}));
        break;
    case 2: p.drawEllipse(QRect(QPoint(x + 4, y + 4), QPoint(x + w - 4 - 1, y + h - 4 - 1))); break;
    case 3:
        p.drawPolygon(
            QPolygon({QPoint(x + w / 2, y + 4), QPoint(x + 4, y + h - 4), QPoint(x + w - 4, y + h - 4)}));
        break;
    // Any other shape number draws nothing.
    default: break;
    }
}
}  // namespace

QImage CurveSymbolImage(int width, int height, int shape, QColor colour)
{
    // Sizes are raised to at least 1 so the image is never null.
    QImage img(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    p.setPen(colour);
    p.setBrush(colour);
    drawSymbol(p, 0, 0, img.width(), img.height(), shape);
    return img;
}

QImage CurveSymbolStackImage(int width, int height)
{
    // A height of at least 4 gives each quarter at least one row. Leftover rows stay white: a
    // height of 50 gives quarters of 12 rows, and rows 48 and 49 are blank.
    QImage img(std::max(1, width), std::max(4, height), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    const int q = img.height() / 4;
    for (int shape = 0; shape < 4; ++shape)
        drawSymbol(p, 0, shape * q, img.width(), q, shape);
    return img;
}

}  // namespace designer
