#pragma once
// The picture between the four edge boxes of the fit and clip dialogs: a
// rectangle whose sides are the edges the boxes around it name. For a fit
// the drawing fills the rectangle, its sides marked by arrows towards
// their boxes; for a clip the drawing runs beyond the rectangle, and only
// what lies inside it is drawn dark.

#include <QWidget>

namespace viewer {

class EdgesPicture : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Fit, Clip };
    explicit EdgesPicture(Kind kind, QWidget* parent = nullptr);

    // The rectangle in the picture's pixels.
    QRect edges() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
};

}  // namespace viewer
