#include "designer/ui/entityboxview.h"

#include "designer/design/twdcomp.h"
#include "designfile/entitykind.h"

#include <QPainter>

EntityBoxView::EntityBoxView(designer::TWDComp* box, QWidget* parent) : QWidget(parent), m_box(box)
{
    // Each kind paints what it covers; a frame-only kind lets the page show through.
    setAutoFillBackground(false);
}

void EntityBoxView::paintEvent(QPaintEvent*)
{
    // The box's frame and kind until each kind draws itself.
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const design::EntityKindInfo* info = design::entityKindInfo(m_box->kind());
    if (!info)
        return;
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromLatin1(info->statusText).trimmed() + (m_box->name.isEmpty() ? QString() : QStringLiteral(": ") + m_box->name));
}
