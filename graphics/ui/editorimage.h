#pragma once
// The drawing surface of the stroke editors: a fixed-size image that the
// editor paints, with a rubber line over it while a stroke is dragged.

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

namespace gfx {

class EditorImage : public QWidget {
    Q_OBJECT

public:
    EditorImage(int width, int height, QWidget* parent = nullptr);

    QImage& image() { return m_image; }
    // The line shown over the image (in not-xor colours), none when empty.
    void setRubberLine(std::optional<QLine> line);

    std::function<void(QPoint)> pressed;
    std::function<void(QPoint)> moved;
    std::function<void(QPoint)> released;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    std::optional<QLine> m_rubber;
};

}  // namespace gfx
