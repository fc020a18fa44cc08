#pragma once
// The white paint box of a page area: the content of its scroll box, as
// large as the area's scroll range, with the snap grid drawn on it. The
// entity boxes of the area are its children.

#include <QWidget>

namespace designer {

class AreaPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit AreaPaintBox(QWidget* parent = nullptr);

    void setGrid(bool on, int spacing);
    bool gridOn() const { return m_gridOn; }
    int gridSpacing() const { return m_spacing; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_gridOn = true;
    int m_spacing = 10;
};

}  // namespace designer
