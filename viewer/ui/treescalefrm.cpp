/*
 * Builds the rescale dialog as a grid with one row per axis: a check box, then origin and scale
 * edits with their labels. load fills the controls from a RescaleChoice before exec, values reads
 * them back, and OKBtnClick checks them before accepting. CbClick ties each row's labels and edits
 * to its check box, so an unchecked axis cannot be edited and values reports it with fixed
 * defaults.
 */
#include "viewer/ui/treescalefrm.h"

#include "kit/ui/trealedit.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewer {

TReScaleFrm::TReScaleFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rescale + Transform TSY Graphics"));
    auto* grid = new QGridLayout;
    XCb = new QCheckBox(QStringLiteral("  &X:"), this);
    XCb->setToolTip(QStringLiteral("Activate scaling and transformations along the X axis."));
    YCb = new QCheckBox(QStringLiteral("  &Y:"), this);
    YCb->setToolTip(QStringLiteral("Activate the transformation and scaling in the Y axis."));
    OriginXRe = new kit::TRealEdit(this);
    OriginXRe->setToolTip(QStringLiteral("Enter the X value for the new left edge of the diagram."));
    ScaleXRe = new kit::TRealEdit(this);
    ScaleXRe->setToolTip(QStringLiteral("Enter the new X scale. Picking 1.0 maintains the same scale."));
    OriginYRe = new kit::TRealEdit(this);
    OriginYRe->setToolTip(QStringLiteral("Enter the Y value for the new bottom edge of the diagram."));
    ScaleYRe = new kit::TRealEdit(this);
    ScaleYRe->setToolTip(QStringLiteral("Enter the new Y scale. Picking 1.0 maintains the same scale."));
    m_labels[0] = new QLabel(QStringLiteral("New Origin:"), this);
    m_labels[1] = new QLabel(QStringLiteral("Scale 1:"), this);
    m_labels[2] = new QLabel(QStringLiteral("New Origin:"), this);
    m_labels[3] = new QLabel(QStringLiteral("Scale 1:"), this);
    grid->addWidget(XCb, 0, 0);
    grid->addWidget(m_labels[0], 0, 1);
    grid->addWidget(OriginXRe, 0, 2);
    grid->addWidget(m_labels[1], 0, 3);
    grid->addWidget(ScaleXRe, 0, 4);
    grid->addWidget(YCb, 1, 0);
    grid->addWidget(m_labels[2], 1, 1);
    grid->addWidget(OriginYRe, 1, 2);
    grid->addWidget(m_labels[3], 1, 3);
    grid->addWidget(ScaleYRe, 1, 4);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(buttons);
    // clicked is emitted only when the user clicks, never by setChecked, so load has to call
    // CbClick itself.
    connect(XCb, &QCheckBox::clicked, this, [this] { CbClick(); });
    connect(YCb, &QCheckBox::clicked, this, [this] { CbClick(); });
    // OK goes through OKBtnClick rather than straight to accept, so entries that fail its checks
    // keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 63)."));
    });
    XCb->setFocus();
}

void TReScaleFrm::load(const viewer::RescaleChoice& c)
{
    XCb->setChecked(c.xActive);
    YCb->setChecked(c.yActive);
    OriginXRe->setNumericValue(c.xOrigin);
    ScaleXRe->setNumericValue(c.xScale);
    OriginYRe->setNumericValue(c.yOrigin);
    ScaleYRe->setNumericValue(c.yScale);
    // setChecked above emits no clicked signal; without this call the rows would keep the enabled
    // state they were built with, whatever the loaded boxes say.
    CbClick();
}

void TReScaleFrm::CbClick()
{
    const bool x = XCb->isChecked(), y = YCb->isChecked();
    // The casts give each initializer list the single element type QWidget*, across labels and
    // edits.
    for (QWidget* w : {static_cast<QWidget*>(m_labels[0]), static_cast<QWidget*>(m_labels[1]),
                       static_cast<QWidget*>(OriginXRe), static_cast<QWidget*>(ScaleXRe)})
        w->setEnabled(x);
    for (QWidget* w : {static_cast<QWidget*>(m_labels[2]), static_cast<QWidget*>(m_labels[3]),
                       static_cast<QWidget*>(OriginYRe), static_cast<QWidget*>(ScaleYRe)})
        w->setEnabled(y);
}

viewer::RescaleChoice TReScaleFrm::values() const
{
    viewer::RescaleChoice c;
    c.xActive = XCb->isChecked();
    c.yActive = YCb->isChecked();
    // Text in an unchecked axis's edits is ignored: with X unchecked and 5 and 2 typed in, xOrigin
    // is 0 and xScale 1.
    c.xOrigin = c.xActive ? OriginXRe->numericValue() : 0.0;
    c.xScale = c.xActive ? ScaleXRe->numericValue() : 1.0;
    c.yOrigin = c.yActive ? OriginYRe->numericValue() : 0.0;
    c.yScale = c.yActive ? ScaleYRe->numericValue() : 1.0;
    return c;
}

void TReScaleFrm::OKBtnClick()
{
    // The number boxes are confirmed first; if that fails the dialog stays open and the rescale
    // check below does not run.
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    // rescaleProblem is given the values as they will be returned, so the text of a disabled axis
    // is never judged.
    if (const std::optional<QString> problem = viewer::rescaleProblem(values())) {
        platform::prompter().warning(*problem);
        return;
    }
    accept();
}

bool ShowRescaleDialog(RescaleChoice& c, QWidget* parent)
{
    // Building and running the dialog are both inside the try, so any std::exception from either
    // becomes one error message and a false return with c unchanged.
    try {
        TReScaleFrm f(parent);
        f.load(c);
        if (f.exec() != QDialog::Accepted)
            return false;
        // c is overwritten only on acceptance.
        c = f.values();
        return true;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or show the Rescale + Transform TSY Graphics"));
        return false;
    }
}

}  // namespace viewer
