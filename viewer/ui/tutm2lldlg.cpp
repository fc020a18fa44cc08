/*
 * Builds the UTM zone dialog: a list of 60 zones, west ones first, and a hemisphere choice that
 * shows only when converting UTM to degrees. ShowUtmDialog gives the order of use: setMode, load
 * the current meridian and hemisphere, exec, then read both back on OK. The selected list row is
 * the only zone state, and viewer::utmZoneIndex and zoneIndexMeridian convert between row and
 * central meridian.
 */
#include "viewer/ui/tutm2lldlg.h"

#include "viewer/convert/graphicoperations.h"

#include "platform/prompter.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace viewer {

TUTM2LLDlg::TUTM2LLDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("TSY Graphics UTM to Longitude/Latitude"));
    auto* zone = new QGroupBox(QStringLiteral("UTM Zone"), this);
    auto* meridian = new QGroupBox(QStringLiteral("Central Meridian"), zone);
    ZoneLb = new QListWidget(meridian);
    ZoneLb->setToolTip(QStringLiteral("UTM Zones."));
    const QChar degree(0xB0);
    // Rows 0 to 29 are zones 1 to 30 and a is the central meridian in degrees west: i = 1 gives a
    // = 177 and the row "177W° - Zone  1: 180W° to 174W°", while i = 30 gives "  3W° - Zone 30:
    // 6W° to   0W°".
    for (int i = 1; i <= 30; ++i) {
        const int a = 183 - 6 * i;
        ZoneLb->addItem(QString::asprintf("%3dW", a) + degree + QString::asprintf(" - Zone %2d: %3dW", i, a + 3)
                        + degree + QString::asprintf(" to %3dW", a - 3) + degree);
    }
    // Rows 30 to 59 are zones 31 to 60, listed with the eastern bound first: j = 1 gives "  3E° -
    // Zone 31:   6E° to   0E°".
    for (int j = 1; j <= 30; ++j)
        ZoneLb->addItem(QString::asprintf("%3dE", 6 * j - 3) + degree
                        + QString::asprintf(" - Zone %2d: %3dE", j + 30, 6 * j) + degree
                        + QString::asprintf(" to %3dE", 6 * j - 6) + degree);
    (new QVBoxLayout(meridian))->addWidget(ZoneLb);
    Hemisphere = new QGroupBox(QStringLiteral("Hemisphere"), zone);
    NorthRb = new QRadioButton(QStringLiteral("&Northern"), Hemisphere);
    NorthRb->setToolTip(QStringLiteral("Check for coordinates in the norther hemisphere."));
    SouthRb = new QRadioButton(QStringLiteral("&Southern"), Hemisphere);
    SouthRb->setToolTip(QStringLiteral("Check for coordinates in the souther hemisphere."));
    auto* hl = new QVBoxLayout(Hemisphere);
    hl->addWidget(NorthRb);
    hl->addWidget(SouthRb);
    auto* zl = new QVBoxLayout(zone);
    zl->addWidget(meridian);
    zl->addWidget(Hemisphere);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* all = new QVBoxLayout(this);
    all->addWidget(zone);
    all->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program."));
    });
}

void TUTM2LLDlg::setMode(bool toDegrees)
{
    setWindowTitle(toDegrees ? QStringLiteral("TSY Graphics - UTM to Degrees")
                             : QStringLiteral("TSY Graphics - Degrees to UTM"));
    // Degrees to UTM takes no hemisphere, so the group is hidden; northern() still reports the
    // loaded radio state.
    Hemisphere->setVisible(toDegrees);
}

void TUTM2LLDlg::load(int centralMeridian, bool northern)
{
    ZoneLb->setCurrentRow(viewer::utmZoneIndex(centralMeridian));
    // Both radios are set, so exactly one is checked.
    NorthRb->setChecked(northern);
    SouthRb->setChecked(!northern);
}

int TUTM2LLDlg::centralMeridian() const
{
    // currentRow is -1 when no row is selected; the clamp turns that into row 0, zone 1.
    return viewer::zoneIndexMeridian(std::max(0, ZoneLb->currentRow()));
}

bool TUTM2LLDlg::northern() const
{
    return NorthRb->isChecked();
}

bool ShowUtmDialog(bool toDegrees, int& centralMeridian, bool& northern, QWidget* parent)
{
    // Any std::exception from building or running the dialog is reported with the title of the
    // chosen mode, and both out-parameters stay unchanged.
    try {
        TUTM2LLDlg d(parent);
        d.setMode(toDegrees);
        d.load(centralMeridian, northern);
        if (d.exec() != QDialog::Accepted)
            return false;
        // The out-parameters change only on OK.
        centralMeridian = d.centralMeridian();
        northern = d.northern();
        return true;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or show ")
                                   + (toDegrees ? QStringLiteral("TSY Graphics - UTM to Degrees")
                                                : QStringLiteral("TSY Graphics - Degrees to UTM")));
        return false;
    }
}

}  // namespace viewer
