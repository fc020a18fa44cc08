#pragma once
// The layout preview of printing at scale: the first page (white, red
// outline) with the diagram's extent on it (blue), and the page's width and
// height written beside it.

#include <QWidget>

namespace viewer {

class PrintScaling;

class ScalingPreview : public QWidget {
    Q_OBJECT
public:
    explicit ScalingPreview(const viewer::PrintScaling& scaling, QWidget* parent = nullptr);

    // The page and the diagram in the preview's pixels, as last drawn.
    QRect pageShape() const;
    QRect diagramShape() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const viewer::PrintScaling& m_scaling;
};

}  // namespace viewer
