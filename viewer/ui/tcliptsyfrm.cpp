/*
 * Builds a modal dialog that edits a clipping rectangle as four real-number boxes placed around an
 * edge picture: north on top, west on the left, east on the right and south below. ShowClipDialog
 * fills the boxes from the caller's bounds with load, then runs the dialog. It writes the four
 * values back only when the user accepts. OK accepts only after ConfirmNumberBoxes returns true
 * for this dialog.
 */
#include "viewer/ui/tcliptsyfrm.h"

#include "viewer/ui/edgespicture.h"

#include "kit/ui/trealedit.h"
#include "platform/prompter.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace viewer {

TClipTSYFrm::TClipTSYFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Clip TSY Graphics"));
    YMaxRe = new kit::TRealEdit(this);
    YMaxRe->setToolTip(QStringLiteral("Top clipping boundary."));
    XMinRe = new kit::TRealEdit(this);
    XMinRe->setToolTip(QStringLiteral("Left clipping boundary."));
    XMaxRe = new kit::TRealEdit(this);
    XMaxRe->setToolTip(QStringLiteral("Right clipping boundary."));
    YMinRe = new kit::TRealEdit(this);
    YMinRe->setToolTip(QStringLiteral("Bottom clipping boundary"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("North (y max)"), this), 0, 1);
    grid->addWidget(YMaxRe, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("West (x min)"), this), 2, 0);
    grid->addWidget(XMinRe, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("East (x max)"), this), 2, 2);
    grid->addWidget(XMaxRe, 3, 2);
    grid->addWidget(new EdgesPicture(EdgesPicture::Kind::Clip, this), 2, 1, 2, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("South (y min)"), this), 4, 1);
    grid->addWidget(YMinRe, 5, 1);
    // Tab order runs west, north, east, south. This differs from the order in which the edits were
    // created and placed in the grid.
    setTabOrder(XMinRe, YMaxRe);
    setTabOrder(YMaxRe, XMaxRe);
    setTabOrder(XMaxRe, YMinRe);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(QStringLiteral("Clip the TSY graphics file."));
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(buttons);
    // OK closes the dialog only when ConfirmNumberBoxes approves the number boxes; otherwise the
    // dialog stays open on the current values.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (kit::ConfirmNumberBoxes(*this))
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 66)."));
    });
}

void TClipTSYFrm::load(double xmin, double ymin, double xmax, double ymax)
{
    // Each bound is written with eight decimal places, so 1.5 shows as "1.50000000".
    XMinRe->SetValue(QString::asprintf("%.8f", xmin));
    YMinRe->SetValue(QString::asprintf("%.8f", ymin));
    XMaxRe->SetValue(QString::asprintf("%.8f", xmax));
    YMaxRe->SetValue(QString::asprintf("%.8f", ymax));
}

bool ShowClipDialog(double& xmin, double& ymin, double& xmax, double& ymax, QWidget* parent)
{
    TClipTSYFrm f(parent);
    f.load(xmin, ymin, xmax, ymax);
    if (f.exec() != QDialog::Accepted)
        return false;
    // Reached only on Accepted; on Cancel or close the caller's four references keep their old
    // values.
    xmin = f.XMinRe->numericValue();
    ymin = f.YMinRe->numericValue();
    xmax = f.XMaxRe->numericValue();
    ymax = f.YMaxRe->numericValue();
    return true;
}

}  // namespace viewer
