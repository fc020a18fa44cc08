#pragma once
// A read-only window on a text file (the DLG map information report).

#include <QString>

class QWidget;

namespace viewer {

// Shows the file's text (Windows-1252) in a modal read-only window titled title.
void ShowTextFileWindow(const QString& path, const QString& title, QWidget* parent = nullptr);

}  // namespace viewer
