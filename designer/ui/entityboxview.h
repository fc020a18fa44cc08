#pragma once
// The widget of one entity box on its area's paint box. It shows the
// entity held in the design (a TWDComp); the design owns the entity, the
// paint box owns the widget.

#include <QWidget>

namespace designer {

class DesignState;
class TWDComp;

class EntityBoxView : public QWidget {
    Q_OBJECT
public:
    // The state gives the screen resolution and the libraries of header
    // symbols and patterns, read at each repaint.
    EntityBoxView(TWDComp* box, const DesignState& state, QWidget* parent);

    TWDComp* box() const { return m_box; }
    bool selected() const { return m_selected; }
    void setSelected(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TWDComp* m_box;
    const DesignState* m_state;
    bool m_selected = false;
};

}  // namespace designer
