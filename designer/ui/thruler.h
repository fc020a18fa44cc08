#pragma once
// THRuler: the horizontal ruler above the designer's page areas, in inches
// or centimetres. Its width is the page width; the main window moves it
// left as the areas scroll.

#include <QWidget>

namespace designer {

class THRuler : public QWidget {
    Q_OBJECT
public:
    explicit THRuler(QWidget* parent = nullptr);

    bool Inches() const { return m_inches; }
    void SetInches(bool on);

    // 0 none, 1 top, 2 bottom; other values are ignored.
    int AlignHRuler() const { return m_align; }
    void SetAlignHRuler(int align);

    // Screen pixels per inch the ticks are laid out for.
    void setPixelsPerInch(int ppi);
    int pixelsPerInch() const { return m_ppi; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_inches = true;
    int m_align = 0;
    int m_ppi = 96;
};

}  // namespace designer
