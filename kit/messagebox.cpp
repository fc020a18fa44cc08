/*
 * Thin helpers over the platform prompter, the Qt clipboard and an item model: an OK message box,
 * the clipboard text's byte size, and the last grid row holding text.
 */
#include "kit/messagebox.h"

#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>

namespace kit {

void MessageBoxOK(const QString& caption, const QString& text)
{
    platform::prompter().message(platform::MessageKind::Information, caption.left(80), text, platform::Buttons::Ok);
}

qint64 ClipboardTextSize()
{
    // The clipboard is only reachable from a QGuiApplication; without one the size is 0.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return 0;
    const QString text = clipboard->text();
    if (text.isEmpty())
        return 0;
    return platform::toWindows1252(text).size() + 1;
}

int LastFilledGridRow(const QAbstractItemModel& grid)
{
    // Scanning from the bottom, the first row with any non-empty cell is the answer.
    for (int row = grid.rowCount() - 1; row >= 1; --row) {
        for (int col = 0; col < grid.columnCount(); ++col) {
            if (!grid.data(grid.index(row, col)).toString().isEmpty())
                return row;
        }
    }
    return 0;
}

}  // namespace kit
