/*
 * Builds and runs the curve column dialog. RunCurveDlg loads a box's record into the widgets
 * through ScaledColumnEntries and the curve view, and keeps the grids and the symbol as working
 * copies in the dialog. After OK it writes everything back. While the dialog is open,
 * applyStyleRules keeps the wrap options, symbol panel and grid buttons enabled in step with the
 * style, and LogRangeEdits follows the scale buttons. OK goes through OKBtnClick, which validates
 * the entries and sets the grid plot flags before the dialog is accepted.
 */
#include "designer/ui/tcurvedlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/curvesymbolimage.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/lograngeedits.h"
#include "designer/ui/scaledcolumnparts.h"
#include "designer/ui/tcurvesymbolfrm.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/ui/colorgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace designer {

using namespace designfile;

namespace {
constexpr int ValueGridHelp = 59;
constexpr int DepthGridHelp = 61;

// Colours are packed with red in the low byte and blue in bits 16 to 23; for example 0x00FF00
// gives pure green and 0x0000FF pure red.
QColor qcolor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
}  // namespace

TCurveDlg::TCurveDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Curve Column Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    // Left: where the column is and how its line looks.
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    left->addWidget(NewColumnGroup(this, tr("ID for this entity."), Edit3, LeftIe, RightIe));

    auto* line = new QGroupBox(tr("Line"), this);
    auto* lineForm = new QFormLayout(line);
    ComboBox1 = NewPenStyleList(line);
    Edit4 = NewIntegerEdit(line, 0, 10, tr("Thickness of the value line."));
    ColorGrid1 = new platform::ColorGrid(line);
    ColorGrid1->setToolTip(tr("Line and fill color."));
    lineForm->addRow(tr("Style:"), ComboBox1);
    lineForm->addRow(tr("Thickness:"), Edit4);
    lineForm->addRow(tr("Color:"), ColorGrid1);
    left->addWidget(line);

    // Middle: the value range.
    auto* middle = new QVBoxLayout;
    columns->addLayout(middle);
    auto* scale = new QGroupBox(tr("Scale"), this);
    auto* scaleGrid = new QGridLayout(scale);
    LinearScaleRb = new QRadioButton(tr("&Linear"), scale);
    LogScaleRb = new QRadioButton(tr("Lo&garithmic"), scale);
    Edit5 = new kit::TRealEdit(scale);
    Edit6 = new kit::TRealEdit(scale);
    CyclesSb = NewDecadeButtons(scale, CyclesUpBtn, CyclesDownBtn);
    scaleGrid->addWidget(LinearScaleRb, 0, 0, 1, 2);
    scaleGrid->addWidget(LogScaleRb, 1, 0, 1, 2);
    scaleGrid->addWidget(new QLabel(tr("Min. Value:"), scale), 2, 0);
    scaleGrid->addWidget(Edit5, 2, 1);
    scaleGrid->addWidget(new QLabel(tr("Max. Value:"), scale), 3, 0);
    scaleGrid->addWidget(Edit6, 3, 1);
    scaleGrid->addWidget(CyclesSb, 3, 2);
    middle->addWidget(scale);
    // LogRangeEdits drives the two range entries and the decade arrows; toggled fires for both on
    // and off, so it follows every change of the scale buttons.
    range = new LogRangeEdits(Edit5, Edit6, CyclesSb, CyclesUpBtn, CyclesDownBtn, this);
    connect(LogScaleRb, &QRadioButton::toggled, this, [this](bool on) { range->setLogarithmic(on); });

    GridButtons g;
    // The grid group reads LogScaleRb only when a grid button is clicked; its widgets come back
    // through g and are kept as members.
    middle->addWidget(NewGridsGroup(this, tr("&Plot Value Grid"), tr("Plot &Depth Grid"), valueGrid,
                                              depthGrid, LogScaleRb, ValueGridHelp, DepthGridHelp, g));
    ValueGridCB = g.plotValue;
    ValueGridBtn = g.value;
    DepthGridCB = g.plotDepth;
    DepthGridBtn = g.depth;
    // setChecked also emits toggled, so loading the plot flags updates the grid buttons' enabling.
    connect(ValueGridCB, &QCheckBox::toggled, this, &TCurveDlg::applyStyleRules);
    connect(DepthGridCB, &QCheckBox::toggled, this, &TCurveDlg::applyStyleRules);

    // Right: how the values are drawn.
    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* style = new QGroupBox(tr("Style"), this);
    auto* styleLayout = new QVBoxLayout(style);
    stLineRb = new QRadioButton(tr("&Line"), style);
    stLineSymRb = new QRadioButton(tr("Line and &Symbol"), style);
    stSymbolRb = new QRadioButton(tr("S&ymbol"), style);
    stBlockRb = new QRadioButton(tr("&Block"), style);
    stFilledRb = new QRadioButton(tr("&Filled"), style);
    for (QRadioButton* b : {stLineRb, stLineSymRb, stSymbolRb, stBlockRb, stFilledRb}) {
        styleLayout->addWidget(b);
        // These buttons use clicked, which only user clicks emit; after they are set from the
        // record, FormShow must call applyStyleRules explicitly.
        connect(b, &QRadioButton::clicked, this, &TCurveDlg::applyStyleRules);
    }
    right->addWidget(style);

    auto* wrap = new QGroupBox(tr("Out of Range"), this);
    auto* wrapLayout = new QVBoxLayout(wrap);
    wrNoneRb = new QRadioButton(tr("&None"), wrap);
    wrTruncRb = new QRadioButton(tr("&Truncate"), wrap);
    wrTwoXRb = new QRadioButton(tr("&Wrap"), wrap);
    wrTenXRb = new QRadioButton(tr("Wrap - &10x"), wrap);
    for (QRadioButton* b : {wrNoneRb, wrTruncRb, wrTwoXRb, wrTenXRb}) {
        wrapLayout->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TCurveDlg::applyStyleRules);
    }
    right->addWidget(wrap);

    SymbolPnl = new QFrame(this);
    SymbolPnl->setFrameShape(QFrame::Panel);
    SymbolPnl->setFrameShadow(QFrame::Raised);
    auto* symbolLayout = new QHBoxLayout(SymbolPnl);
    SymbolImg = new QLabel(SymbolPnl);
    SymbolImg->setFixedSize(32, 32);
    SymSizeLbl = new QLabel(SymbolPnl);
    symbolLayout->addWidget(new QLabel(tr("Symbol"), SymbolPnl));
    symbolLayout->addWidget(SymbolImg);
    symbolLayout->addWidget(SymSizeLbl);
    // The filter goes on every child present now (caption, image and size labels) and on the panel
    // itself, so a press anywhere on it opens the symbol dialog.
    for (QObject* o : SymbolPnl->children())
        o->installEventFilter(this);
    SymbolPnl->installEventFilter(this);
    right->addWidget(SymbolPnl);
    connect(ColorGrid1, &platform::ColorGrid::changed, this, &TCurveDlg::redrawSymbol);

    const DialogButtons b = AddDialogButtons(*this, *layout, 57);
    OKBtn = b.ok;
    // Drops every connection from OK to this dialog, so OK reaches accept only through OKBtnClick
    // and its checks.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TCurveDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TCurveDlg::applyStyleRules()
{
    // Example: with Symbol chosen and Wrap selected, both wrap options go grey and None is checked
    // instead; with Truncate selected, Truncate stays.
    if (!stLineRb->isChecked() && !stBlockRb->isChecked()) {
        // Wrapping needs a line or blocks to carry across the column.
        wrTwoXRb->setEnabled(false);
        wrTenXRb->setEnabled(false);
        if (!wrTruncRb->isChecked())
            wrNoneRb->setChecked(true);
    } else {
        wrTwoXRb->setEnabled(true);
        wrTenXRb->setEnabled(true);
    }
    const bool symbols = stLineSymRb->isChecked() || stSymbolRb->isChecked();
    SymbolPnl->setEnabled(symbols);
    SymbolImg->setEnabled(symbols);
    for (QLabel* l : SymbolPnl->findChildren<QLabel*>())
        l->setStyleSheet(symbols ? QStringLiteral("color: black") : QStringLiteral("color: #808080"));
    ValueGridBtn->setEnabled(ValueGridCB->isChecked());
    DepthGridBtn->setEnabled(DepthGridCB->isChecked());
}

void TCurveDlg::redrawSymbol()
{
    // With symbolSize 2 the label reads "Size = 2%"; the picture is drawn at the label's fixed 32
    // by 32 pixels.
    SymSizeLbl->setText(tr("Size = ") + QString::number(symbolSize) + QStringLiteral("%"));
    SymbolImg->setPixmap(QPixmap::fromImage(CurveSymbolImage(SymbolImg->width(), SymbolImg->height(),
                                                                       symbolShape, qcolor(symbolColor))));
}

void TCurveDlg::editSymbol()
{
    if (!SymbolPnl->isEnabled())
        return;
    // The working values change through references, and the picture is redrawn only when the
    // symbol dialog ends with OK.
    if (RunCurveSymbolDlg(symbolShape, symbolColor, symbolSize, this))
        redrawSymbol();
}

void TCurveDlg::FormShow()
{
    // Needed after loading: if the record is linear, LogScaleRb never toggles, and the range would
    // otherwise never be told its scale.
    range->setLogarithmic(LogScaleRb->isChecked());
    applyStyleRules();
}

bool TCurveDlg::eventFilter(QObject* watched, QEvent* e)
{
    // Matches only the panel and its direct children; the press is consumed so no child handles it
    // too.
    if (e->type() == QEvent::MouseButtonPress && (watched == SymbolPnl || watched->parent() == SymbolPnl)) {
        editSymbol();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TCurveDlg::OKBtnClick()
{
    // LeftIe, RightIe and the thickness are checked as whole numbers; the range must be positive
    // only when Logarithmic is selected.
    if (!CheckScaledColumnEntries(Edit3, {LeftIe, RightIe, Edit4}, Edit5, Edit6, LogScaleRb->isChecked()))
        return;
    // The plot flags enter the working grids only here, so they are stored only after a valid OK.
    valueGrid.plot = ValueGridCB->isChecked() ? 1 : 0;
    depthGrid.plot = DepthGridCB->isChecked() ? 1 : 0;
    accept();
}

bool RunCurveDlg(TWDComp& box, QWidget* parent)
{
    CurveEdit curve(box.record);
    TCurveDlg d(parent);
    const ScaledColumnEntries entries{d.Edit3, d.LeftIe, d.RightIe, d.Edit5, d.Edit6, d.ValueGridCB,
                                                d.DepthGridCB};
    ShowColumnAndRange(box, entries);
    d.Edit4->SetValue(curve.thickness());
    (ScaledColumnView(box.record).linearByte() ? d.LinearScaleRb : d.LogScaleRb)->setChecked(true);
    // Stored indexes beyond the last entry fall back to it: a pen style above 4 shows 4, a style
    // above 4 the Filled button, and an out-of-range value above 3 Wrap - 10x.
    d.ComboBox1->setCurrentIndex(std::min<int>(curve.penStyle(), 4));
    d.ColorGrid1->setSelectedColor(curve.color());
    // Older files mark a filled curve by a flag of its own.
    const int style = curve.filled() ? 4 : curve.style();
    QRadioButton* styles[] = {d.stLineRb, d.stLineSymRb, d.stSymbolRb, d.stBlockRb, d.stFilledRb};
    styles[std::min(style, 4)]->setChecked(true);
    QRadioButton* wraps[] = {d.wrNoneRb, d.wrTruncRb, d.wrTwoXRb, d.wrTenXRb};
    wraps[std::min<int>(curve.outOfRange(), 3)]->setChecked(true);
    // A stored size of 0 is shown as 2, and a shape outside 0 to 3 as the first shape.
    d.symbolSize = curve.symbolSize() == 0 ? 2 : curve.symbolSize();
    const int shape = curve.symbol();
    d.symbolShape = shape >= 0 && shape <= 3 ? shape : 0;
    d.symbolColor = curve.symbolColor();
    ShowGrids(box, entries, d.valueGrid, d.depthGrid);
    d.redrawSymbol();
    // Runs after every value is loaded, because the style and wrap buttons were set without
    // emitting clicked.
    d.FormShow();
    d.Edit3->setFocus();
    if (ExecDialog(d) == QDialog::Rejected)
        return true;

    ApplyScaledColumn(box, entries, d.LinearScaleRb->isChecked(), d.valueGrid, d.depthGrid);
    curve.setThickness(std::int16_t(d.Edit4->Value()));
    curve.setPenStyle(std::uint8_t(d.ComboBox1->currentIndex()));
    curve.setColor(d.ColorGrid1->selectedColor());
    curve.setSymbolSize(std::uint8_t(d.symbolSize));
    curve.setSymbol(std::int16_t(d.symbolShape));
    curve.setSymbolColor(d.symbolColor);
    // Wrap - 10x is stored as 3 whenever none of the first three wrap buttons is checked.
    int wrap = 3;
    if (d.wrNoneRb->isChecked())
        wrap = 0;
    else if (d.wrTruncRb->isChecked())
        wrap = 1;
    else if (d.wrTwoXRb->isChecked())
        wrap = 2;
    curve.setOutOfRange(std::uint8_t(wrap));
    // Style 4 (Filled) is stored when none of the first four style buttons is checked.
    int chosen = 4;
    for (int i = 0; i < 4; ++i)
        if (styles[i]->isChecked()) {
            chosen = i;
            break;
        }
    curve.setStyle(std::uint8_t(chosen));
    // Filled is now kept as style 4, so the separate flag is cleared; on the next load the style
    // is then read directly.
    curve.setFilled(0);
    return false;
}

}  // namespace designer
