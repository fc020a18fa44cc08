#include "designer/ui/scaledcolumnparts.h"

#include "designer/ui/dialogsupport.h"
#include "designer/ui/thgdlg.h"
#include "designer/ui/tvgdlg.h"
#include "kit/ui/trealedit.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("designer", text);
}
}  // namespace

QWidget* NewDecadeButtons(QWidget* parent, QToolButton*& up, QToolButton*& down)
{
    auto* buttons = new QWidget(parent);
    auto* layout = new QVBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up = new QToolButton(buttons);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(buttons);
    down->setArrowType(Qt::DownArrow);
    layout->addWidget(up);
    layout->addWidget(down);
    return buttons;
}

QGroupBox* NewGridsGroup(QWidget* dialog, const QString& plotValueCaption, const QString& plotDepthCaption,
                         design::TValueGrid& valueGrid, design::TDepthGrid& depthGrid, const QAbstractButton* logScale,
                         int valueGridHelp, int depthGridHelp, GridButtons& buttons)
{
    auto* grids = new QGroupBox(tr("Grids"), dialog);
    auto* layout = new QGridLayout(grids);
    buttons.plotValue = new QCheckBox(plotValueCaption, grids);
    buttons.value = new QPushButton(tr("&Grid"), grids);
    buttons.plotDepth = new QCheckBox(plotDepthCaption, grids);
    buttons.depth = new QPushButton(tr("&Depth Grid"), grids);
    layout->addWidget(buttons.plotValue, 0, 0);
    layout->addWidget(buttons.value, 0, 1);
    layout->addWidget(buttons.plotDepth, 1, 0);
    layout->addWidget(buttons.depth, 1, 1);
    QObject::connect(buttons.value, &QPushButton::clicked, dialog, [&valueGrid, logScale, valueGridHelp, dialog] {
        RunValueGridDlg(valueGrid, !logScale->isChecked(), valueGridHelp, dialog);
    });
    QObject::connect(buttons.depth, &QPushButton::clicked, dialog,
                     [&depthGrid, depthGridHelp, dialog] { RunDepthGridDlg(depthGrid, depthGridHelp, dialog); });
    return grids;
}

bool CheckScaledColumnEntries(QLineEdit* name, std::initializer_list<TIntegerEdit*> whole, TRealEdit* minimum,
                              TRealEdit* maximum, bool logarithmic)
{
    auto& ui = platform::prompter();
    if (name->text().trimmed().isEmpty()) {
        ui.warning(tr("The Entity Name can't be blank."));
        name->setFocus();
        return false;
    }
    if (!CheckIntegerEntries(whole) || !CheckRealEntries({minimum, maximum}))
        return false;
    if (logarithmic) {
        const struct {
            TRealEdit* edit;
            QString text;
        } bounds[] = {{minimum, tr("The Minimum Value must be greater than 0 with Logarithmic Scaling")},
                      {maximum, tr("The Maximum Value must be greater than 0 with Logarithmic Scaling")}};
        for (const auto& b : bounds) {
            if (!(b.edit->numericValue() > 0)) {
                ui.error(b.text);
                b.edit->setFocus();
                b.edit->selectAll();
                return false;
            }
        }
    }
    return true;
}

}  // namespace designer
