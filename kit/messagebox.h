#pragma once
// Plain message-box and clipboard helpers of the kit.

#include <QString>

class QAbstractItemModel;

namespace kit {

// A message box with an OK button; the caption is cut to 80 characters.
void MessageBoxOK(const QString& caption, const QString& text);

// The size in bytes of the clipboard's text as the system stores it
// (Windows-1252 with its terminating zero); 0 when the clipboard holds no text.
qint64 ClipboardTextSize();

// The highest row from 1 up that holds text in any cell; 0 when none.
// Row 0 is the grid's fixed title row and is not looked at.
int LastFilledGridRow(const QAbstractItemModel& grid);

}  // namespace kit
