/*
 * Measures a caption in the window's own font made bold and adds a fixed 110-pixel allowance.
 */
#include "platform/ui/captionwidth.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace platform {

int CaptionWidth(const QWidget& window, const QString& caption)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + 110;
}

}  // namespace platform
