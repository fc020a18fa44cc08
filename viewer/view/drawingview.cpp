#include "viewer/view/drawingview.h"

#include "graphics/tsy2can_object.h"
#include "platform/paintercanvas.h"

#include <algorithm>
#include <cmath>

namespace viewer {

ViewWindow wholeDrawingWindow(double xmin, double xmax, double ymin, double ymax)
{
    // The x extent sets the margin of both axes; a drawing without one (a
    // vertical line, a point) would get a view of no width and a zero scale.
    double m = 0.005 * std::fabs(xmax - xmin);
    if (m == 0.0)
        m = 0.005 * std::fabs(ymax - ymin);
    if (m == 0.0)
        m = 0.5;
    return {xmin - m, xmax + m, ymin - m, ymax + m};
}

DrawingView::DrawingView(int pixelsPerInch) : m_ppi(pixelsPerInch > 0 ? pixelsPerInch : 96) {}

void DrawingView::setViewWindow(double xmin, double xmax, double ymin, double ymax)
{
    ViewXMin = xmin;
    ViewXMax = xmax;
    ViewYMin = ymin;
    ViewYMax = ymax;
    XExtent = std::fabs(ViewXMax - ViewXMin);
    YExtent = std::fabs(ViewYMax - ViewYMin);
}

bool DrawingView::readExtents()
{
    gfx::g_object g;
    g.FileName = FileName;
    g.OpenRead();
    if (!g.IsOpen())
        return false;
    g.Close();
    const ViewWindow w = wholeDrawingWindow(g.Xmin, g.Xmax, g.Ymin, g.Ymax);
    setViewWindow(w.xmin, w.xmax, w.ymin, w.ymax);
    return true;
}

void DrawingView::stretchScales(int imageWidth, int imageHeight)
{
    // A minimised window has no image area; one pixel keeps the scales finite.
    ImageWidth = std::max(1, imageWidth);
    ImageHeight = std::max(1, imageHeight);
    ViewXScale = XExtent / (double(ImageWidth) / m_ppi);
    ViewYScale = YExtent / (double(ImageHeight) / m_ppi);
    // A zoomed view narrower than a Real6 can tell apart: keep a scale.
    if (ViewXScale == 0.0)
        ViewXScale = ViewYScale != 0.0 ? ViewYScale : 1.0;
    if (ViewYScale == 0.0)
        ViewYScale = ViewXScale;
}

void DrawingView::bestFit(int imageWidth, int imageHeight)
{
    BestFit = true;
    stretchScales(imageWidth, imageHeight);
    if (ViewXScale >= ViewYScale)
        ViewYScale = ViewXScale;
    else
        ViewXScale = ViewYScale;
}

gfx::PlayResult DrawingView::draw(DrawOrigin origin)
{
    m_image = QImage(std::max(1, ImageWidth), std::max(1, ImageHeight), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    gfx::tsy2can_object r;
    r.FileName = FileName;
    r.XScale = ViewXScale;
    r.YScale = ViewYScale;
    r.XUnitsPerInch = m_ppi;
    r.YUnitsPerInch = m_ppi;
    r.Xmin = ViewXMin;
    r.Xmax = ViewXMax;
    r.Ymin = ViewYMin;
    r.Ymax = ViewYMax;
    r.KeepExtents = origin == DrawOrigin::ViewWindow;
    gfx::PlayResult result;
    {
        platform::PainterCanvas canvas(&m_image);
        canvas.setResolution(m_ppi, m_ppi);
        r.Canvas = &canvas;
        result = r.Render();
        r.Canvas = nullptr;
    }
    if (result == gfx::PlayResult::NotGraphicsFile)
        return result;
    // Opening the file with its own header moved the origin to the header's
    // minimum; the readout follows wherever the renderer put it.
    m_originX = r.Xmin;
    m_originY = r.Ymin;
    m_drawnXScale = ViewXScale;
    m_drawnYScale = ViewYScale;
    Drawn = true;
    return result;
}

QPointF DrawingView::drawingAt(double px, double py) const
{
    const int h = m_image.isNull() ? ImageHeight : m_image.height();
    return QPointF(m_originX + (px - 1.0) * m_drawnXScale / m_ppi,
                   m_originY + (double(h) - 1.0 - py) * m_drawnYScale / m_ppi);
}

QPointF DrawingView::pixelOf(double x, double y) const
{
    const int h = m_image.isNull() ? ImageHeight : m_image.height();
    return QPointF((x - m_originX) / m_drawnXScale * m_ppi + 1.0,
                   double(h) - (y - m_originY) / m_drawnYScale * m_ppi - 1.0);
}

bool DrawingView::zoomTo(QPoint a, QPoint b)
{
    const QPointF p = drawingAt(a.x(), a.y());
    const QPointF q = drawingAt(b.x(), b.y());
    if (p.x() == q.x() || p.y() == q.y())
        return false;
    setViewWindow(std::min(p.x(), q.x()), std::max(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.y(), q.y()));
    stretchScales(ImageWidth, ImageHeight);
    if (BestFit) {
        if (ViewXScale >= ViewYScale)
            ViewYScale = ViewXScale;
        else
            ViewXScale = ViewYScale;
    }
    draw(DrawOrigin::ViewWindow);
    return true;
}

QString DrawingView::readoutText(double x, double y)
{
    return QStringLiteral("X = ") + QString::number(x, 'f', 6) + QStringLiteral("  Y = ") + QString::number(y, 'f', 6);
}

}  // namespace viewer
