/*
 * Builds a modal line-type picker. sampleTypes lists the style and width pairs, and the
 * constructor renders each one through DrawLineTypeSample into a 160 by 16 image that becomes a
 * flat button's icon. A click on a button stores that button's pair and accepts the dialog.
 * SelectLineType runs the dialog and copies the stored pair out only when it was accepted.
 */
#include "viewer/ui/tlinetypedialog.h"

#include <QImage>
#include <algorithm>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewer {

namespace {

// Maps the style codes 1 to 4 onto Qt's dashed pen styles; 0 and any other value draw solid.
Qt::PenStyle qtPenStyle(std::uint8_t style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

}  // namespace

QList<TLineTypeDialog::Sample> TLineTypeDialog::sampleTypes()
{
    QList<Sample> out;
    // Styles 0 to 4 come first at width 1, then solid widths 2 to 7: eleven samples in all.
    for (std::uint8_t s = 0; s <= 4; ++s)
        out.append({s, 1});
    for (int w = 2; w <= 7; ++w)
        out.append({0, w});
    return out;
}

TLineTypeDialog::TLineTypeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Line Type"));
    QFont f = font();
    f.setBold(true);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    for (const Sample& s : sampleTypes()) {
        QImage image(160, 16, QImage::Format_RGB32);
        // Colour 0 draws the sample line in black.
        viewer::DrawLineTypeSample(s.style, s.width, 0, image);
        auto* b = new QPushButton(this);
        b->setFlat(true);
        b->setIcon(QPixmap::fromImage(image));
        b->setIconSize(image.size());
        // The sample is captured by value, so each button keeps its own style and width.
        connect(b, &QPushButton::clicked, this, [this, s] {
            m_style = s.style;
            m_width = s.width;
            accept();
        });
        layout->addWidget(b);
        samples.append(b);
    }
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(CancelButton);
}

bool SelectLineType(std::uint8_t& style, int& width, QWidget* parent)
{
    TLineTypeDialog d(parent);
    // Cancel or closing the window leaves style and width untouched.
    if (d.exec() != QDialog::Accepted)
        return false;
    style = d.chosenStyle();
    width = d.chosenWidth();
    return true;
}

void DrawLineTypeSample(std::uint8_t style, int width, std::uint32_t color, QImage& image)
{
    if (image.isNull())
        return;
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    // The colour's low byte is red, the next green, the next blue, so 0x0000FF is pure red; widths
    // below 1 are drawn at 1.
    QPen pen(QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)), std::max(width, 1));
    pen.setStyle(qtPenStyle(style));
    // Flat caps keep wide lines from running past the line's two ends.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const int y = image.height() / 2;
    p.drawLine(0, y, image.width() - 1, y);
}

}  // namespace viewer
