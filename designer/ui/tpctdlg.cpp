/*
 * Shows the header picture's property dialog: four edge edits from AddEdgeEdits beside a fixed
 * drawn illustration. RunHeaderPictureDlg fills the edits from the box's corners and, after OK,
 * hands the four values to ApplyEdges.
 */
#include "designer/ui/tpctdlg.h"

#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace designer {

namespace {

// The fixed illustration: a picture stretched into a box.
QPixmap illustration()
{
    // The picture is drawn in code: a frame, a green polygon and a yellow circle. It is the same
    // whatever box is being edited.
    QPixmap pm(64, 64);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(4, 4, 55, 55);
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(QPolygon({QPoint(8, 52), QPoint(26, 24), QPoint(40, 40), QPoint(48, 30), QPoint(56, 52)}));
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(QPoint(46, 14), 6, 6);
    return pm;
}

}  // namespace

TPctDlg::TPctDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Header Graphic Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* form = new QFormLayout;
    // The four returned edits are assigned in left, top, right, bottom order, matching the box
    // fields filled in RunHeaderPictureDlg.
    std::tie(Edit1, Edit2, Edit3, Edit4) = AddEdgeEdits(this, *form);
    HEadImg = new QLabel(this);
    HEadImg->setPixmap(illustration());
    row->addLayout(form);
    row->addWidget(HEadImg);
    layout->addLayout(row);
    // OK keeps the connection AddDialogButtons gives it; this dialog adds no checks of its own
    // before accepting.
    OKBtn = AddDialogButtons(*this, *layout, 34).ok;
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool RunHeaderPictureDlg(TWDComp& box, QWidget* parent)
{
    TPctDlg d(parent);
    d.Edit1->SetValue(box.x1);
    d.Edit2->SetValue(box.y1);
    d.Edit3->SetValue(box.x2);
    d.Edit4->SetValue(box.y2);
    // Cancel returns true and leaves the box as it was.
    if (ExecDialog(d) == QDialog::Rejected)
        return true;
    ApplyEdges(box, d.Edit1->Value(), d.Edit2->Value(), d.Edit3->Value(), d.Edit4->Value());
    return false;
}

}  // namespace designer
