/*
 * Shows the JPEG export options, a gray or colour radio pair and a quality scroll bar from 1 to
 * 100. It starts from the options passed in and returns the edited options on OK. The label under
 * the scroll bar follows its value through the valueChanged connection.
 */
#include "plotter/ui/tjpegoptsfrm.h"

#include "plotter/ui/dialogparts.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace plot {

TJPEGOptsFrm::TJPEGOptsFrm(const JpegOptions& start, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("JPEG Options"));
    auto* layout = new QVBoxLayout(this);
    auto* format = new QGroupBox(QStringLiteral("Pixel Format"), this);
    auto* formatLayout = new QVBoxLayout(format);
    GrayRB = new QRadioButton(QStringLiteral("8 Bit - Gray Scale"), format);
    ColorRB = new QRadioButton(QStringLiteral("24 Bit - Color"), format);
    formatLayout->addWidget(GrayRB);
    formatLayout->addWidget(ColorRB);
    (start.grayscale ? GrayRB : ColorRB)->setChecked(true);
    layout->addWidget(format);
    QualityLBL = new QLabel(this);
    layout->addWidget(QualityLBL);
    QualitySB = new QScrollBar(Qt::Horizontal, this);
    QualitySB->setRange(1, 100);
    layout->addWidget(QualitySB);
    connect(QualitySB, &QScrollBar::valueChanged, this,
            [this](int v) { QualityLBL->setText(QStringLiteral("Compression Quality = %1").arg(v)); });
    // Clamped to the scroll bar's range, so a start quality of 0 shows as 1 and 150 as 100.
    QualitySB->setValue(std::clamp(start.quality, 1, 100));
    // Set explicitly because valueChanged does not fire when the value stays the same, for example
    // a start quality of 1, which is the bar's value right after setRange.
    QualityLBL->setText(QStringLiteral("Compression Quality = %1").arg(QualitySB->value()));
    plot::addOkCancelHelp(this, layout, 308, [this] { accept(); });
}

JpegOptions TJPEGOptsFrm::options() const
{
    // grayscale is true only when the gray button is checked.
    return JpegOptions{GrayRB->isChecked(), QualitySB->value()};
}

std::optional<JpegOptions> RunJpegOptions(QWidget* parent, const JpegOptions& start)
{
    TJPEGOptsFrm dlg(start, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.options();
}

}  // namespace plot
