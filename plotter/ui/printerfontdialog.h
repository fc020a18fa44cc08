#pragma once
// The font dialog of "Printer Font": the font the data is printed in as
// text. Files and settings keep Windows face names; the dialog shows the
// font the face is drawn with.

#include <QString>

class QWidget;

namespace plot {

// face and points in and out; false on Cancel.
bool ChoosePrinterFont(QString& face, int& points, QWidget* parent);

}  // namespace plot
