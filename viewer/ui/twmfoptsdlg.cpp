/*
 * Builds the "WMF Options" dialog: a button group of four radio buttons, ids 0 to 3. The first
 * three stand for fixed densities, and the fourth enables a number edit for any other value.
 * ShowWmfOptions loads the current density, runs the dialog modally and reads density() back only
 * when it is accepted. OK goes through OKBtnClick, which may keep the dialog open, and Cancel
 * rejects.
 */
#include "viewer/ui/twmfoptsdlg.h"

#include "kit/ui/trealedit.h"
#include "platform/prompter.h"
#include "viewer/exchange/dxfoptions.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace viewer {

namespace {
// Indexed by button ids 0 to 2; DensityTexts holds the edit text for each, kept in the same order.
constexpr double Densities[3] = {0.5, 1.0, 2.0};
const char* const DensityTexts[3] = {"0.5", "1.0", "2.0"};
}  // namespace

TWMFOptsDlg::TWMFOptsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("WMF Options"));
    auto* box = new QGroupBox(QStringLiteral("Pattern Density"), this);
    auto* boxLayout = new QVBoxLayout(box);
    m_group = new QButtonGroup(this);
    const char* captions[4] = {"Fine       (0.5)", "Medium  (1.0)", "Coarse   (2.0) ", "Other..."};
    for (int i = 0; i < 4; ++i) {
        Items[i] = new QRadioButton(QString::fromLatin1(captions[i]), box);
        m_group->addButton(Items[i], i);
        boxLayout->addWidget(Items[i]);
    }
    OtherDensityEDIT = new kit::TRealEdit(box);
    boxLayout->addWidget(OtherDensityEDIT);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* all = new QVBoxLayout(this);
    all->addWidget(box);
    all->addWidget(buttons);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { itemClick(id); });
    connect(buttons, &QDialogButtonBox::accepted, this, &TWMFOptsDlg::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 41)."));
    });
}

void TWMFOptsDlg::load(double density)
{
    // The comparison is exact, so a density matching none of the three (1.5, say) keeps item 3,
    // "Other...", with the edit showing "1.50".
    int item = 3;
    for (int i = 0; i < 3; ++i)
        if (density == Densities[i])
            item = i;
    Items[item]->setChecked(true);
    OtherDensityEDIT->SetValue(item < 3 ? QString::fromLatin1(DensityTexts[item])
                                        : QString::asprintf("%0.2f", density));
    OtherDensityEDIT->setEnabled(item == 3);
}

void TWMFOptsDlg::itemClick(int item)
{
    OtherDensityEDIT->setEnabled(item == 3);
    if (item < 3) {
        OtherDensityEDIT->SetValue(QString::fromLatin1(DensityTexts[item]));
        return;
    }
    OtherDensityEDIT->selectAll();
    OtherDensityEDIT->setFocus();
}

double TWMFOptsDlg::density() const
{
    // checkedId gives -1 when no button is checked; that case and id 3 both read the edit.
    const int item = m_group->checkedId();
    if (item >= 0 && item < 3)
        return Densities[item];
    return viewer::realOrZero(OtherDensityEDIT->Value());
}

void TWMFOptsDlg::OKBtnClick()
{
    // When ConfirmNumberBoxes fails, this returns with the dialog still open.
    if (!kit::ConfirmNumberBoxes(*this))
        return;
    // A density of 0 or less shrinks every pattern's tile to one device
    // unit: a metafile of millions of strokes.
    if (!(density() > 0)) {
        platform::prompter().warning(QStringLiteral("The pattern density must be a number greater than 0."));
        OtherDensityEDIT->setFocus();
        OtherDensityEDIT->selectAll();
        return;
    }
    accept();
}

bool ShowWmfOptions(double& density, QWidget* parent)
{
    TWMFOptsDlg d(parent);
    d.load(density);
    // On Cancel or close the caller's density is left untouched.
    if (d.exec() != QDialog::Accepted)
        return false;
    density = d.density();
    return true;
}

}  // namespace viewer
