/*
 * Builds the modal dialog that asks for four new edge coordinates of the drawing, laid out as a
 * compass around an edges picture. ShowFitCoordsDialog loads the current edges, runs the dialog
 * and, on OK, reads the four edits back into its arguments. It then orders each pair so that west
 * is at most east and south is at most north. OKBtnClick decides whether the dialog may close,
 * using the number-box check first and then viewer::fitProblem.
 */
#include "viewer/ui/tfitcoordsdlg.h"

#include "viewer/convert/graphicoperations.h"

#include "viewer/ui/edgespicture.h"

#include "kit/ui/trealedit.h"
#include "platform/prompter.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

namespace viewer {

TFitCoordsDlg::TFitCoordsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fit TSY Graphics to New Coordinates"));
    WestRe = new kit::TRealEdit(this);
    WestRe->setToolTip(QStringLiteral("New left edge diagram coordinate."));
    EastRe = new kit::TRealEdit(this);
    EastRe->setToolTip(QStringLiteral("New right edge diagram coordinate."));
    NorthRe = new kit::TRealEdit(this);
    NorthRe->setToolTip(QStringLiteral("New top edge diagram coordinate."));
    SouthRe = new kit::TRealEdit(this);
    SouthRe->setToolTip(QStringLiteral("New bottom edge diagram coordinate."));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("North Edge (y max)"), this), 0, 1);
    grid->addWidget(NorthRe, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("West Edge (x min)"), this), 2, 0);
    grid->addWidget(WestRe, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("East Edge (x max)"), this), 2, 2);
    grid->addWidget(EastRe, 3, 2);
    // The picture spans rows 2 and 3 of the middle column, between the west and east edits and
    // between the north and south ones.
    grid->addWidget(new EdgesPicture(EdgesPicture::Kind::Fit, this), 2, 1, 2, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("South Edge (y min)"), this), 4, 1);
    grid->addWidget(SouthRe, 5, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(buttons);
    // OK goes through OKBtnClick rather than straight to accept, so a refused value keeps the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 65)."));
    });
}

void TFitCoordsDlg::load(double west, double north, double east, double south)
{
    // Each edit shows eight decimals, so 12.5 appears as 12.50000000.
    for (auto [edit, v] : {std::pair{WestRe, west}, std::pair{NorthRe, north}, std::pair{EastRe, east},
                           std::pair{SouthRe, south}})
        edit->SetValue(QString::asprintf("%.8f", v));
}

void TFitCoordsDlg::OKBtnClick()
{
    // A false result leaves the dialog open without fitProblem being asked.
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    // A message from fitProblem is shown and the dialog stays open; no message means accept.
    if (const std::optional<QString> problem = viewer::fitProblem(WestRe->numericValue(), NorthRe->numericValue(),
                                                                  EastRe->numericValue(), SouthRe->numericValue())) {
        platform::prompter().warning(*problem);
        return;
    }
    accept();
}

bool ShowFitCoordsDialog(double& west, double& north, double& east, double& south, QWidget* parent)
{
    // Building or running the dialog may throw; the catch reports an error and returns false.
    try {
        TFitCoordsDlg f(parent);
        f.load(west, north, east, south);
        if (f.exec() != QDialog::Accepted)
            return false;
        west = f.WestRe->numericValue();
        east = f.EastRe->numericValue();
        north = f.NorthRe->numericValue();
        south = f.SouthRe->numericValue();
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or show the Fit TSY Graphics to New Coordinates"));
        return false;
    }
    // The swaps happen only after OK. West 500 and east 100 become west 100 and east 500, and
    // equal values stay as they are.
    if (east < west)
        std::swap(east, west);
    if (north < south)
        std::swap(north, south);
    return true;
}

}  // namespace viewer
