/*
 * Lays out the shared header item dialog and keeps its 96-pixel preview, which the subclass's
 * drawItem paints and a frame may outline. A press on the preview label and a click on the pick
 * button both call the subclass's pick. Toggling the frame check box updates Frame and redraws the
 * preview.
 */
#include "designer/ui/headerlibraryitemdlg.h"

#include "designer/paint/penbrush.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/paintercanvas.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

HeaderLibraryItemDlg::HeaderLibraryItemDlg(const Setup& setup, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(setup.title);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* form = new QFormLayout;
    std::tie(Edit1, Edit2, Edit3, Edit4) = AddEdgeEdits(this, *form);
    m_frame = new QCheckBox(tr("&Frame"), this);
    form->addRow(m_frame);
    row->addLayout(form);
    auto* pickColumn = new QVBoxLayout;
    m_image = new QLabel(this);
    m_image->setFixedSize(96, 96);
    m_image->setCursor(Qt::PointingHandCursor);
    // A label has no click signal; the event filter below turns a press on it into pick and
    // consumes the press.
    m_image->installEventFilter(this);
    m_pick = new QPushButton(setup.pickCaption, this);
    pickColumn->addWidget(m_image);
    pickColumn->addWidget(m_pick);
    row->addLayout(pickColumn);
    layout->addLayout(row);
    OKBtn = AddDialogButtons(*this, *layout, setup.helpContext).ok;
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The preview matches the label's fixed size and starts white, so the label shows an empty
    // item until the first draw.
    m_preview = QImage(m_image->size(), QImage::Format_RGB32);
    m_preview.fill(Qt::white);
    connect(m_pick, &QPushButton::clicked, this, [this] { pick(); });
    connect(m_frame, &QCheckBox::toggled, this, [this] { frameClicked(); });
}

bool HeaderLibraryItemDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_image && event->type() == QEvent::MouseButtonPress) {
        pick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void HeaderLibraryItemDlg::showEdges(int left, int top, int right, int bottom, bool frame)
{
    Edit1->SetValue(left);
    Edit2->SetValue(top);
    Edit3->SetValue(right);
    Edit4->SetValue(bottom);
    // Frame is set before the check box; setChecked emits toggled only when the state changes, and
    // frameClicked then redraws the preview.
    Frame = frame ? 1 : 0;
    m_frame->setChecked(frame);
}

void HeaderLibraryItemDlg::frameClicked()
{
    Frame = m_frame->isChecked() ? 1 : 0;
    DrawPreview();
}

void HeaderLibraryItemDlg::DrawPreview()
{
    m_preview.fill(Qt::white);
    {
        platform::PainterCanvas c(&m_preview);
        // For the 96 by 96 preview, r and b are both 95, the last pixel inside.
        const int r = m_preview.width() - 1, b = m_preview.height() - 1;
        drawItem(c, r, b);
        if (Frame) {
            // The frame is drawn after the item, as a one-pixel black outline with no fill.
            SetPen(c, 1, 0, 0x000000);
            ClearBrush(c);
            c.rectangle(0, 0, r, b);
        }
    }
    m_image->setPixmap(QPixmap::fromImage(m_preview));
}

}  // namespace designer
