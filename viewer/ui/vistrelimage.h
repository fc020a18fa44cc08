#pragma once
// VistrelImage: the image control of the viewer window. Shows the
// off-screen drawing at its top-left corner, unscaled, with the zoom's
// rubber band over it, and hands mouse events to the window.

#include <QCursor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

namespace viewer {

// The program's "ZOOM" cursor: a magnifying glass with a plus in it, its
// hot spot in the middle of the glass.
QCursor ZoomCursor();

class VistrelImage : public QWidget {
    Q_OBJECT
public:
    explicit VistrelImage(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // The rubber band in pixels, shown or hidden.
    void setRubberBand(const QRect& band, bool shown);

    std::function<void(QMouseEvent*)> onMouseDown;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    QRect m_band;
    bool m_bandShown = false;
};

}  // namespace viewer
