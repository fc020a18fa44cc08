#include "plotter/ui/printerfontdialog.h"

#include "platform/fonts.h"

#include <QFontDialog>

#include <algorithm>

namespace plot {

bool ChoosePrinterFont(QString& face, int& points, QWidget* parent)
{
    QFont initial(platform::substituteFontFamily(face));
    initial.setPointSize(std::clamp(points, 1, platform::MaxFontPoints));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Printer Font"));
    if (!ok)
        return false;
    // A face the system draws with a substitute keeps its Windows name,
    // so the settings stay what the old program wrote.
    if (chosen.family() != initial.family())
        face = chosen.family();
    points = chosen.pointSize() > 0 ? chosen.pointSize() : qRound(chosen.pointSizeF());
    return true;
}

}  // namespace plot
