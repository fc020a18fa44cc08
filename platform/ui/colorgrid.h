#pragma once
// ColorGrid: the 16-colour choice of the property dialogs, the standard
// VGA colours in four rows of four (black, maroon, green, olive, navy,
// purple, teal, silver, gray, red, lime, yellow, blue, fuchsia, aqua,
// white). Colours are 0x00BBGGRR.

#include "platform/canvas.h"

#include <QWidget>

namespace platform {

class ColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit ColorGrid(QWidget* parent = nullptr);

    static ColorRef colorAt(int index);
    // The index of a colour, 0 (black) for a colour outside the sixteen.
    static int indexOf(ColorRef color);

    int selectedIndex() const { return m_index; }
    void setSelectedIndex(int index);
    ColorRef selectedColor() const { return colorAt(m_index); }
    void setSelectedColor(ColorRef color) { setSelectedIndex(indexOf(color)); }

    QSize sizeHint() const override;

signals:
    void changed(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QRect cell(int index) const;
    int m_index = 0;
};

}  // namespace platform
