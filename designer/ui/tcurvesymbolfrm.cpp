/*
 * Lets the user pick a curve symbol's shape, fill colour and size. The shape comes from four radio
 * buttons or from a press on a picture of the four shapes stacked top to bottom. The size comes
 * from three preset buttons or a typed number, kept in step both ways by the button clicks and
 * sizeTyped. RunCurveSymbolDlg loads the three values and writes them back through its references
 * only when OK passes the size check.
 */
#include "designer/ui/tcurvesymbolfrm.h"

#include "designer/ui/curvesymbolimage.h"
#include "designer/ui/dialogsupport.h"
#include "kit/integertext.h"
#include "kit/ui/tintegeredit.h"
#include "platform/ui/colorgrid.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace designer {

TCurveSymbolFrm::TCurveSymbolFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Curve Symbol"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* shapes = new QGroupBox(tr("Symbol"), this);
    auto* shapeGrid = new QGridLayout(shapes);
    SquareRb = new QRadioButton(tr("&Square"), shapes);
    DiamondRb = new QRadioButton(tr("&Diamond"), shapes);
    CircleRb = new QRadioButton(tr("&Circle"), shapes);
    TriangleRb = new QRadioButton(tr("&Triangle"), shapes);
    Image1 = new QLabel(shapes);
    // The picture is 32 wide and 128 high, four 32-pixel cells in the order of the buttons below;
    // pictureClicked relies on that order.
    Image1->setPixmap(QPixmap::fromImage(CurveSymbolStackImage(32, 128)));
    Image1->installEventFilter(this);
    QRadioButton* order[] = {SquareRb, DiamondRb, CircleRb, TriangleRb};
    for (int i = 0; i < 4; ++i)
        shapeGrid->addWidget(order[i], i, 0);
    shapeGrid->addWidget(Image1, 0, 1, 4, 1);
    top->addWidget(shapes);

    auto* colourBox = new QGroupBox(tr("Fill Color"), this);
    auto* colourLayout = new QVBoxLayout(colourBox);
    SymbolColGrd = new platform::ColorGrid(colourBox);
    SymbolColGrd->setToolTip(tr("Select a fill color for the symbol. The outline will be the same as the line color."));
    colourLayout->addWidget(SymbolColGrd);
    top->addWidget(colourBox);

    auto* sizes = new QGroupBox(tr("Size"), this);
    auto* sizeLayout = new QVBoxLayout(sizes);
    SmallRb = new QRadioButton(tr("Small"), sizes);
    MediumRb = new QRadioButton(tr("Medium"), sizes);
    LargeRb = new QRadioButton(tr("Large"), sizes);
    OtherRb = new QRadioButton(tr("Other"), sizes);
    SymSizeIe = NewIntegerEdit(sizes, 0, 100);
    for (QRadioButton* b : {SmallRb, MediumRb, LargeRb, OtherRb})
        sizeLayout->addWidget(b);
    sizeLayout->addWidget(SymSizeIe);
    top->addWidget(sizes);

    // Presets are Small 1, Medium 2 and Large 3; Other only moves the focus so the user can type a
    // size.
    connect(SmallRb, &QRadioButton::clicked, this, [this] { SymSizeIe->SetValue(1); });
    connect(MediumRb, &QRadioButton::clicked, this, [this] { SymSizeIe->SetValue(2); });
    connect(LargeRb, &QRadioButton::clicked, this, [this] { SymSizeIe->SetValue(3); });
    connect(OtherRb, &QRadioButton::clicked, this, [this] { SymSizeIe->setFocus(); });
    // textEdited follows typing only, so the preset clicks above don't re-enter sizeTyped.
    connect(SymSizeIe, &QLineEdit::textEdited, this, &TCurveSymbolFrm::sizeTyped);

    OKBtn = AddDialogButtons(*this, *layout, 100).ok;
    disconnect(OKBtn, nullptr, this, nullptr);
    // OK accepts only once the size passes its whole-number check; otherwise the dialog stays
    // open.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (CheckIntegerEntries({SymSizeIe}))
            accept();
    });
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TCurveSymbolFrm::shape() const
{
    if (SquareRb->isChecked())
        return 0;
    if (DiamondRb->isChecked())
        return 1;
    if (CircleRb->isChecked())
        return 2;
    return 3;
}

void TCurveSymbolFrm::setShape(int shape)
{
    QRadioButton* b[] = {SquareRb, DiamondRb, CircleRb, TriangleRb};
    // Values outside 0 to 3 leave the checked button unchanged.
    if (shape >= 0 && shape < 4)
        b[shape]->setChecked(true);
}

void TCurveSymbolFrm::sizeTyped()
{
    // Runs on every key: a half-typed size ("", "-") is no size of a button.
    switch (kit::parseIntegerText(SymSizeIe->text()).value_or(0)) {
    case 1: SmallRb->setChecked(true); break;
    case 2: MediumRb->setChecked(true); break;
    case 3: LargeRb->setChecked(true); break;
    default: OtherRb->setChecked(true); break;
    }
}

void TCurveSymbolFrm::pictureClicked(int y)
{
    // Example: at 128 pixels high each quarter is 32, so a press at y 70 gives 70 / 32 = 2, the
    // circle. The max with 1 avoids dividing by zero for a label under 4 pixels high, and the
    // clamp maps presses past the last quarter to the triangle.
    const int quarter = std::max(1, Image1->height() / 4);
    setShape(std::clamp(y / quarter, 0, 3));
}

bool TCurveSymbolFrm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Image1 && e->type() == QEvent::MouseButtonPress) {
        // The press is consumed so the label does nothing else with it.
        pictureClicked(int(static_cast<QMouseEvent*>(e)->position().y()));
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

bool RunCurveSymbolDlg(int& shape, std::uint32_t& colour, int& size, QWidget* parent)
{
    TCurveSymbolFrm d(parent);
    d.setShape(shape);
    d.SymbolColGrd->setSelectedColor(colour);
    d.SymSizeIe->SetValue(size);
    // Needed because loading the size doesn't emit textEdited, so the matching size button would
    // otherwise stay unchecked.
    d.sizeTyped();
    // Anything but Accepted leaves all three references untouched.
    if (ExecDialog(d) != QDialog::Accepted)
        return false;
    shape = d.shape();
    colour = d.SymbolColGrd->selectedColor();
    size = d.SymSizeIe->Value();
    return true;
}

}  // namespace designer
