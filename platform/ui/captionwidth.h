#pragma once
// The width a window needs so that its title bar shows the whole caption.

#include <QString>

class QWidget;

namespace platform {

// The caption in the window manager's title font (commonly bold) plus
// about 110 pixels for the bar's buttons and the window's icon beside it.
// The font is the widget's own, made bold.
int CaptionWidth(const QWidget& window, const QString& caption);

}  // namespace platform
