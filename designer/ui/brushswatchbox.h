#pragma once
// BrushSwatchBox: the row of eight brush swatches of the fill bar and
// histogram dialogs; a press picks the swatch under the mouse.

#include <QWidget>

namespace designer {

class BrushSwatchBox : public QWidget {
    Q_OBJECT
public:
    // Fixed: 24-pixel swatches 28 pixels apart, the selected one framed
    // (fill bar). Fitted: eight swatches spread over the box's width with
    // a margin of ppi / 30, the selected one black and the others silver
    // (histogram).
    enum class Layout { Fixed, Fitted };
    BrushSwatchBox(Layout layout, int ppi, QWidget* parent = nullptr);

    // 1..8; 9 and above select no swatch.
    int swatch() const { return m_swatch; }
    void setSwatch(int swatch);
    // The swatch a press at x picks.
    int swatchAt(int x) const;

    QSize sizeHint() const override;

signals:
    void changed(int swatch);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Layout m_layout;
    int m_margin;
    int m_swatch = 1;
};

}  // namespace designer
