/*
 * Lists the bitmap depths from plot::BitmapDepths. Whenever the selected row changes, it shows the
 * file size that the sizeKb callback gives for that row's bits per pixel. RunBitmapOptions returns
 * the chosen row index on OK.
 */
#include "plotter/ui/tbmpoptionfrm.h"

#include "plotter/render/plotview.h"
#include "plotter/ui/dialogparts.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace plot {

TBMPOptionFrm::TBMPOptionFrm(std::function<long long(int)> sizeKb, int depthIndex, QWidget* parent)
    : QDialog(parent), m_sizeKb(std::move(sizeKb))
{
    setWindowTitle(QStringLiteral("BMP Options"));
    auto* layout = new QVBoxLayout(this);
    DepthLB = new QListWidget(this);
    for (const auto& d : plot::BitmapDepths)
        DepthLB->addItem(QString::fromLatin1(d.caption));
    layout->addWidget(DepthLB);
    SizeLBL = new QLabel(this);
    layout->addWidget(SizeLBL);
    plot::addOkCancelHelp(this, layout, 308, [this] { accept(); });
    connect(DepthLB, &QListWidget::currentRowChanged, this, [this] { updateSize(); });
    const int count = int(std::size(plot::BitmapDepths));
    // An index outside the table, such as -1, falls back to the default depth.
    DepthLB->setCurrentRow(depthIndex >= 0 && depthIndex < count ? depthIndex : plot::DefaultBitmapDepthIndex);
    updateSize();
}

int TBMPOptionFrm::depthIndex() const
{
    // With no current row (-1), the first depth is used, so BitmapDepths is never indexed with -1.
    return std::max(0, DepthLB->currentRow());
}

int TBMPOptionFrm::bitsPerPixel() const
{
    return plot::BitmapDepths[depthIndex()].bitsPerPixel;
}

void TBMPOptionFrm::updateSize()
{
    // Without a callback, the label shows the text for size 0.
    SizeLBL->setText(plot::bitmapSizeText(m_sizeKb ? m_sizeKb(bitsPerPixel()) : 0));
}

std::optional<int> RunBitmapOptions(QWidget* parent, std::function<long long(int)> sizeKb, int depthIndex)
{
    TBMPOptionFrm dlg(std::move(sizeKb), depthIndex, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.depthIndex();
}

}  // namespace plot
