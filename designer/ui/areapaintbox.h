#pragma once
// The white paint box of a page area: the content of its scroll box. It
// covers the area's page (its scroll range), with the snap grid drawn on
// it, and the rest of the scroll box's client beyond the page, left blank.
// The entity boxes of the area are its children.

#include <QWidget>

namespace designer {

class AreaPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit AreaPaintBox(QWidget* parent = nullptr);

    void setGrid(bool on, int spacing);
    bool gridOn() const { return m_gridOn; }
    int gridSpacing() const { return m_spacing; }
    // The page within the box, from its top-left corner; the grid covers it alone.
    void setPageSize(QSize page);
    QSize pageSize() const { return m_page; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_gridOn = true;
    int m_spacing = 10;
    QSize m_page;  // the whole box while none is set
};

}  // namespace designer
