#pragma once
// LogRangeEdits: the minimum and maximum edits of a curve or histogram
// dialog under logarithmic scaling. The maximum is then not typed: it
// follows the minimum a whole number of decades above it, and the decade
// arrows move it a decade at a time.

#include <QObject>

class QToolButton;
class QWidget;
namespace kit {
class TRealEdit;
}

namespace designer {

class LogRangeEdits : public QObject {
    Q_OBJECT
public:
    // `decadeButtons` holds the two arrows and is shown only while the
    // scale is logarithmic.
    LogRangeEdits(kit::TRealEdit* minimum, kit::TRealEdit* maximum, QWidget* decadeButtons, QToolButton* up,
                  QToolButton* down, QObject* parent);

    bool logarithmic() const { return m_log; }
    // Switching to logarithmic puts both bounds above 0 and the maximum a
    // whole number of decades above the minimum.
    void setLogarithmic(bool on);
    void decadeUp() { stepDecade(1); }
    void decadeDown() { stepDecade(-1); }
    int decades() const { return m_decades; }

private:
    void stepDecade(int step);
    void minimumEdited();
    void minimumLeft();
    void showMaximum(double v);

    kit::TRealEdit* m_min;
    kit::TRealEdit* m_max;
    QWidget* m_buttons;
    bool m_log = false;
    int m_decades = 1;
};

}  // namespace designer
