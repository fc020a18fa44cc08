#pragma once
// DrawingView: one TSY drawing on show in a viewer window, without the
// widgets: the view window in drawing units, the scales, the off-screen
// image the renderer draws into, and the mapping between its pixels and
// drawing units.
//
// The readout and the zoom use the mapping of the last drawing itself (its
// origin and scales), so the coordinates given for a pixel are those the
// renderer put there. Drawing y grows upwards, pixel rows downwards.

#include "graphics/g_object.h"

#include <QImage>
#include <QPointF>
#include <QString>

namespace viewer {

// Where the last drawing put its origin (the lower-left corner).
enum class DrawOrigin {
    ViewWindow,  // the view window's lower-left corner (zoom, stretch, best fit)
    FileHeader,  // the file header's minimum (open, zoom out, first showing)
};

// The window that shows a whole drawing: its header's extents with a margin
// of half a percent of the x extent on every side. A drawing without x
// extent takes the margin from its y extent, a single point one unit, so no
// scale becomes zero.
struct ViewWindow {
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};
ViewWindow wholeDrawingWindow(double xmin, double xmax, double ymin, double ymax);

class DrawingView {
public:
    // pixelsPerInch: the screen's, used for the scales and the drawing.
    explicit DrawingView(int pixelsPerInch);

    QString FileName;
    double ViewXMin = 0.0, ViewXMax = 0.0, ViewYMin = 0.0, ViewYMax = 0.0;
    double XExtent = 0.0, YExtent = 0.0;
    double ViewXScale = 1.0, ViewYScale = 1.0;  // drawing units per inch of screen
    int ImageWidth = 0, ImageHeight = 0;
    bool BestFit = false;
    bool Drawn = false;

    int pixelsPerInch() const { return m_ppi; }

    // The view window becomes the whole drawing (wholeDrawingWindow of its
    // header). False when the file is not a graphic (the numbered error has
    // been shown); throws base::Error when it cannot be read.
    bool readExtents();
    // Scales that fit the view window into an image of the given size.
    void stretchScales(int imageWidth, int imageHeight);
    // Stretch, then the smaller scale becomes the larger: equal scales.
    void bestFit(int imageWidth, int imageHeight);
    // Draws FileName into a fresh white image of ImageWidth x ImageHeight.
    // Throws base::Error when the file cannot be read.
    gfx::PlayResult draw(DrawOrigin origin);

    const QImage& image() const { return m_image; }
    // Drawing coordinates under pixel (px, py) of the image.
    QPointF drawingAt(double px, double py) const;
    // Pixel of a drawing point, as the renderer places it.
    QPointF pixelOf(double x, double y) const;
    // Zooms to the rectangle between two pixels: the view window becomes the
    // drawing coordinates of its corners, the scales are stretched (equal
    // when BestFit) and the view is drawn. False, with nothing changed, when
    // the corners share a row or a column.
    bool zoomTo(QPoint a, QPoint b);

    // "X = 12.500000  Y = -3.250000"
    static QString readoutText(double x, double y);

private:
    void setViewWindow(double xmin, double xmax, double ymin, double ymax);

    int m_ppi;
    QImage m_image;
    // Origin and scales of the last drawing.
    double m_originX = 0.0, m_originY = 0.0;
    double m_drawnXScale = 1.0, m_drawnYScale = 1.0;
};

}  // namespace viewer
