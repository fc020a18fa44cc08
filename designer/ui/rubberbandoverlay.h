#pragma once
// The rubber band of the header tools: a dotted line or rectangle drawn
// over a page area while the user drags out a new header item. It lets
// every mouse event through to the area below.

#include <QWidget>

namespace designer {

class RubberBandOverlay : public QWidget {
    Q_OBJECT
public:
    explicit RubberBandOverlay(QWidget* area);

    // From start to end in the area's pixels: a line, or a rectangle.
    void showBand(QPoint start, QPoint end, bool line);
    void hideBand();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPoint m_start, m_end;
    bool m_line = false;
};

}  // namespace designer
