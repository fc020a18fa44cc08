#pragma once
// A tab bar that can lay its tabs out in several rows, as the old page
// controls did when their tabs did not fit, instead of one row that scrolls
// or forces the window wider than the screen.

#include <QTabBar>

#include <vector>

namespace platform {

class MultiRowTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit MultiRowTabBar(QWidget* parent = nullptr);

    // Off: the ordinary single row with scroll buttons.
    void setMultiRow(bool on);
    bool multiRow() const { return m_multiRow; }

    // The rows the tabs take at the bar's width (1 in single-row mode).
    int rowCount() const;
    // Where tab index is drawn and clicked in multi-row mode; the ordinary
    // tab rectangle otherwise.
    QRect wrappedTabRect(int index) const;
    int wrappedTabAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void tabLayoutChange() override;

private:
    struct Layout {
        std::vector<QRect> rects;
        std::vector<int> rowOf;
        int rows = 1;
        int rowHeight = 0;
    };
    // The tabs placed left to right, wrapping at width.
    Layout layoutFor(int width) const;
    // The width the tabs have: the page control's when the bar is not yet
    // laid out inside it.
    int availableWidth() const;

    bool m_multiRow = false;
    int m_hover = -1;
    int m_laidOutRows = 1;
};

}  // namespace platform
