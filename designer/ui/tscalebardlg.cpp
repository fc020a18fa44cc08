/*
 * Builds and runs the scale bar dialog. Between opening and OK, the tick sides and sizes are held
 * as four extents (majorLeft, majorRight, minorLeft, minorRight). FormShow turns each pair into a
 * side button and a size-list entry through TickSetupOf and TickSizeIndex, and OKBtnClick turns
 * the chosen side and size back into extents through TickExtents. RunScaleBarDlg copies a
 * ScaleBarSetup from the box into the controls, runs the dialog, and copies everything back. It
 * then lets ApplyScaleBar size the box for the given ppi and passes the chosen font out as the new
 * default.
 */
#include "designer/ui/tscalebardlg.h"

#include "designer/design/scalebarsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "kit/numbertext.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace designer {

namespace {

QComboBox* tickSizeList(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    // The item order matters: indexes 0 to 2 are preset sizes and index 3 ("Other") enables a free
    // size, which listChanged and FormShow both test for.
    c->addItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large"), QStringLiteral("Other")});
    return c;
}

// One layout serves both tick groups; the caller supplies the controls, so the members keep
// pointing at the widgets placed here.
QGroupBox* tickGroup(QWidget* parent, const QString& title, QComboBox* list, kit::TRealEdit* size, QRadioButton* l,
                     QRadioButton* b, QRadioButton* r, kit::TRealEdit* increment)
{
    auto* g = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(g);
    grid->addWidget(new QLabel(QObject::tr("Size :"), g), 0, 0);
    grid->addWidget(list, 0, 1);
    grid->addWidget(size, 0, 2);
    auto* sides = new QHBoxLayout;
    sides->addWidget(l);
    sides->addWidget(b);
    sides->addWidget(r);
    grid->addLayout(sides, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QObject::tr("Increment :"), g), 2, 0);
    grid->addWidget(increment, 2, 1, 1, 2);
    return g;
}

// The record's six-byte reals, shown to their own precision.
QString plainNumber(double v)
{
    // One wrapper gives every value from the record the same text form in the edits.
    return kit::Real6ToStr(v);
}

}  // namespace

TScaleBarDlg::TScaleBarDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Scale Bar Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* barForm = new QFormLayout;
    layout->addLayout(barForm);
    Edit1 = NewIntegerEdit(this, 0, 99999, tr("Position of the vertical bar."));
    barForm->addRow(tr("Bar position"), Edit1);

    MajorTickCmb = tickSizeList(this);
    MajorTickSzRe = new kit::TRealEdit(this);
    // These buttons get their parent when tickGroup places them in a group box; Qt's
    // auto-exclusivity then works per parent, so the major and minor side choices do not clear
    // each other.
    MajLeftRb = new QRadioButton(tr("&Left"));
    MajBothRb = new QRadioButton(tr("&Both"));
    MajRightRb = new QRadioButton(tr("&Right"));
    Edit6 = new kit::TRealEdit(this);
    Edit6->setToolTip(tr("Distance in depth  values between major tick marks."));
    MinorTickCmb = tickSizeList(this);
    MinorTickSzRe = new kit::TRealEdit(this);
    MinLeftRb = new QRadioButton(tr("L&eft"));
    MinBothRb = new QRadioButton(tr("B&oth"));
    MinRightRb = new QRadioButton(tr("R&ight"));
    Edit7 = new kit::TRealEdit(this);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(tickGroup(this, tr("Major Ticks"), MajorTickCmb, MajorTickSzRe, MajLeftRb, MajBothRb, MajRightRb,
                               Edit6));
    ticks->addWidget(tickGroup(this, tr("Minor Ticks"), MinorTickCmb, MinorTickSzRe, MinLeftRb, MinBothRb, MinRightRb,
                               Edit7));
    layout->addLayout(ticks);
    // activated fires only on a user choice, not on setCurrentIndex, so FormShow calls listChanged
    // itself after setting the index.
    connect(MajorTickCmb, &QComboBox::activated, this, [this] { listChanged(true); });
    connect(MinorTickCmb, &QComboBox::activated, this, [this] { listChanged(false); });

    auto* labels = new QGroupBox(tr("Labels"), this);
    auto* labelGrid = new QGridLayout(labels);
    Edit8 = new kit::TRealEdit(labels);
    Edit8->setToolTip(tr("Positive numbers offset the labels to the right of the line and negative numbers offset "
                         "the labels to the left of the line."));
    Edit9 = NewIntegerEdit(labels, 0, 20);
    Edit10 = NewIntegerEdit(labels, -90, 90);
    RadioGroup1 = new QGroupBox(tr("&Show values as"), labels);
    auto* shownAs = new QVBoxLayout(RadioGroup1);
    ElevationRb = new QRadioButton(tr("Elevation"), RadioGroup1);
    DepthRb = new QRadioButton(tr("Depth"), RadioGroup1);
    shownAs->addWidget(ElevationRb);
    shownAs->addWidget(DepthRb);
    CheckBox1 = new QCheckBox(tr("&Plot Absolute Values"), labels);
    Button1 = new QPushButton(tr("&Font"), labels);
    labelGrid->addWidget(new QLabel(tr("Offset"), labels), 0, 0);
    labelGrid->addWidget(Edit8, 0, 1);
    labelGrid->addWidget(new QLabel(tr("Decimals"), labels), 1, 0);
    labelGrid->addWidget(Edit9, 1, 1);
    labelGrid->addWidget(new QLabel(tr("Angle"), labels), 2, 0);
    labelGrid->addWidget(Edit10, 2, 1);
    labelGrid->addWidget(RadioGroup1, 0, 2, 2, 1);
    labelGrid->addWidget(CheckBox1, 2, 2);
    labelGrid->addWidget(Button1, 3, 0, 1, 2);
    layout->addWidget(labels);
    // The chooser is a public member, so it can be replaced; the button below calls it only if it
    // is set.
    chooseFont = [this](DesignFont& f) { return ChooseDesignFont(f, this); };
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The chooser works on a copy, so the dialog's font changes only when the chooser returns
        // true.
        DesignFont f = font;
        if (chooseFont && chooseFont(f))
            font = f;
    });

    OKBtn = AddDialogButtons(*this, *layout, 0).ok;
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TScaleBarDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TScaleBarDlg::listChanged(bool major)
{
    QComboBox* list = major ? MajorTickCmb : MinorTickCmb;
    kit::TRealEdit* size = major ? MajorTickSzRe : MinorTickSzRe;
    const int i = list->currentIndex();
    // The size edit is editable only for "Other". A preset index overwrites it with that preset's
    // size; "Other" focuses and selects it so typing replaces the old value.
    size->setEnabled(i == 3);
    if (i < 3) {
        size->SetValue(plainNumber(TickSizeOfIndex(i, major)));
    } else {
        size->setFocus();
        size->selectAll();
    }
}

void TScaleBarDlg::FormShow()
{
    for (bool major : {true, false}) {
        // TickSetupOf derives a side and a size from the pair of extents; the matching radio
        // button is then checked.
        const TickSetup t =
            major ? TickSetupOf(majorLeft, majorRight) : TickSetupOf(minorLeft, minorRight);
        QRadioButton* side = t.side == TickSide::Both
                                 ? (major ? MajBothRb : MinBothRb)
                                 : (t.side == TickSide::Left ? (major ? MajLeftRb : MinLeftRb)
                                                                       : (major ? MajRightRb : MinRightRb));
        side->setChecked(true);
        const int index = TickSizeIndex(t.size, major);
        (major ? MajorTickCmb : MinorTickCmb)->setCurrentIndex(index);
        // Only for "Other" is the stored size shown, with two decimals, e.g. 7.5 as "7.50"; for
        // indexes 0 to 2 listChanged fills in the preset instead.
        if (index == 3)
            (major ? MajorTickSzRe : MinorTickSzRe)->setText(QString::asprintf("%.2f", t.size));
        // This applies the enabled state and the preset value, since setting the index above does
        // not emit activated.
        listChanged(major);
    }
    Edit1->setFocus();
}

void TScaleBarDlg::OKBtnClick()
{
    // The integer entries are checked before the real ones; the first failing group stops OK and
    // leaves the dialog open.
    if (!CheckIntegerEntries({Edit1, Edit9, Edit10}) ||
        !CheckRealEntries({MajorTickSzRe, MinorTickSzRe, Edit6, Edit7, Edit8}))
        return;
    // The side is Left when the left button is checked, else Both when the both button is, and
    // otherwise Right.
    const auto side = [](QRadioButton* l, QRadioButton* b) {
        return l->isChecked() ? TickSide::Left
                              : (b->isChecked() ? TickSide::Both : TickSide::Right);
    };
    // The extents go back into the members, and RunScaleBarDlg copies them into the setup after
    // the dialog closes.
    TickExtents({side(MajLeftRb, MajBothRb), MajorTickSzRe->numericValue()}, majorLeft, majorRight);
    TickExtents({side(MinLeftRb, MinBothRb), MinorTickSzRe->numericValue()}, minorLeft, minorRight);
    accept();
}

bool RunScaleBarDlg(TWDComp& box, DesignFont& defaultFont, int ppi, QWidget* parent)
{
    TScaleBarDlg d(parent);
    ScaleBarSetup s = ScaleBarSetupOf(box);
    // The stored bar position is rounded to the nearest integer; in the default rounding mode
    // halves go to the even neighbour, so 120.5 shows as 120.
    d.Edit1->SetValue(int(std::nearbyint(s.bar)));
    d.majorLeft = s.majorLeft;
    d.majorRight = s.majorRight;
    d.minorLeft = s.minorLeft;
    d.minorRight = s.minorRight;
    d.Edit6->SetValue(plainNumber(s.majorIncrement));
    d.Edit7->SetValue(plainNumber(s.minorIncrement));
    d.Edit8->SetValue(plainNumber(s.labelOffset));
    d.Edit9->SetValue(s.decimals);
    d.Edit10->SetValue(s.angle);
    d.CheckBox1->setChecked(s.absolute);
    (s.elevation ? d.ElevationRb : d.DepthRb)->setChecked(true);
    d.font = s.font;
    // Must follow setting the four extents, because it derives the tick controls from them.
    d.FormShow();
    // Cancel returns true; the box and the default font are left unchanged.
    if (ExecDialog(d) == QDialog::Rejected)
        return true;
    s.bar = d.Edit1->Value();
    s.majorLeft = d.majorLeft;
    s.majorRight = d.majorRight;
    s.minorLeft = d.minorLeft;
    s.minorRight = d.minorRight;
    s.majorIncrement = d.Edit6->numericValue();
    s.minorIncrement = d.Edit7->numericValue();
    s.labelOffset = d.Edit8->numericValue();
    s.decimals = d.Edit9->Value();
    s.angle = d.Edit10->Value();
    s.absolute = d.CheckBox1->isChecked();
    s.elevation = d.ElevationRb->isChecked();
    s.font = d.font;
    // The box is resized around the bar, ticks and labels using the caller's pixel density.
    ApplyScaleBar(box, s, ppi);
    // The default font is replaced on every OK, even when the font button was not used.
    defaultFont = d.font;
    return false;
}

}  // namespace designer
