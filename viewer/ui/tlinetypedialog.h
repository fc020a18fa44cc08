#pragma once
// TLineTypeDialog ("Select Line Type"): eleven line samples one above the
// other, the five pen styles at width 1 and solid lines of widths 2 to 7;
// a click on a sample chooses it. The AGL editor and the border annotation
// options both pick their line through SelectLineType.

#include <QDialog>
#include <QList>
#include <cstdint>

class QImage;
class QPushButton;

namespace viewer {

class TLineTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TLineTypeDialog(QWidget* parent = nullptr);

    // The samples, top to bottom, and what each stands for.
    QList<QPushButton*> samples;
    QPushButton* CancelButton = nullptr;
    std::uint8_t chosenStyle() const { return m_style; }
    int chosenWidth() const { return m_width; }

    struct Sample {
        std::uint8_t style;
        int width;
    };
    static QList<Sample> sampleTypes();

private:
    std::uint8_t m_style = 0;
    int m_width = 1;
};

// Shows the picker; style and width change only when a sample was clicked.
bool SelectLineType(std::uint8_t& style, int& width, QWidget* parent = nullptr);

// Clears image to white with a black one-pixel frame and draws a line
// across its middle, edge to edge, in the TSY pen style (0 solid, 1 dashed,
// 2 dotted, 3 dash-dot, 4 dash-dot-dot), width and colour (0x00BBGGRR).
void DrawLineTypeSample(std::uint8_t style, int width, std::uint32_t color, QImage& image);

}  // namespace viewer
