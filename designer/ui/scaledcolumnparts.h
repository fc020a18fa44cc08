#pragma once
// The parts the curve and the histogram dialog share: the decade arrows of
// a logarithmic range, the group of the two grids, and the checks at OK.
// The dialogs differ in their layout and captions, which are passed in.

#include "designfile/designentity.h"

#include <QString>
#include <initializer_list>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace kit {
class TIntegerEdit;
class TRealEdit;
}

namespace designer {

class TWDComp;

// The "Column" group: name (with its hint, if any), left and right.
QGroupBox* NewColumnGroup(QWidget* dialog, const QString& nameHint, QLineEdit*& name, kit::TIntegerEdit*& left,
                          kit::TIntegerEdit*& right);

// The two decade arrows, stacked without gaps in a widget of their own.
QWidget* NewDecadeButtons(QWidget* parent, QToolButton*& up, QToolButton*& down);

struct GridButtons {
    QCheckBox* plotValue = nullptr;
    QPushButton* value = nullptr;
    QCheckBox* plotDepth = nullptr;
    QPushButton* depth = nullptr;
};
// The "Grids" group: for the value grid and for the depth grid a check
// box and a button that edits the grid in its dialog (the value grid as
// linear unless logScale is checked). The grids belong to dialog.
QGroupBox* NewGridsGroup(QWidget* dialog, const QString& plotValueCaption, const QString& plotDepthCaption,
                         designfile::TValueGrid& valueGrid, designfile::TDepthGrid& depthGrid, const QAbstractButton* logScale,
                         int valueGridHelp, int depthGridHelp, GridButtons& buttons);

// The checks at OK: a name that is not blank, whole numbers and real
// numbers within their bounds and, under logarithmic scaling, a range
// above 0. The first entry that fails is reported and gets the focus.
bool CheckScaledColumnEntries(QLineEdit* name, std::initializer_list<kit::TIntegerEdit*> whole, kit::TRealEdit* minimum,
                              kit::TRealEdit* maximum, bool logarithmic);

// The entries both dialogs fill from the record and store back.
struct ScaledColumnEntries {
    QLineEdit* name = nullptr;
    kit::TIntegerEdit* left = nullptr;
    kit::TIntegerEdit* right = nullptr;
    kit::TRealEdit* minimum = nullptr;
    kit::TRealEdit* maximum = nullptr;
    QCheckBox* plotValueGrid = nullptr;
    QCheckBox* plotDepthGrid = nullptr;
};
// Name, edges and range into the entries. The scale is set afterwards, as
// switching it to logarithmic moves the range.
void ShowColumnAndRange(const TWDComp& box, const ScaledColumnEntries& entries);
// The grids into the working copies and their check boxes.
void ShowGrids(const TWDComp& box, const ScaledColumnEntries& entries, designfile::TValueGrid& valueGrid,
               designfile::TDepthGrid& depthGrid);
// Everything above back into the box and its record; the value grid takes
// the scale.
void ApplyScaledColumn(TWDComp& box, const ScaledColumnEntries& entries, bool linear,
                       designfile::TValueGrid& valueGrid, const designfile::TDepthGrid& depthGrid);

}  // namespace designer
