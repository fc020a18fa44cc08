#pragma once
// The kit services that the compiled-log replay uses: the status window
// (status line, progress, cancel) and the numbered error messages. Kept in
// one place so that the replay code reads the same whatever stands behind it.

#include <QString>

namespace plot::services {

void writeStatusLine(const QString& text);
// fraction from 0 to 1; lets pending window messages run.
void showProgress(double fraction);
// True when the user asked to cancel and confirmed.
bool checkCancel();
void showNumberedError(int number, const QString& detail);

}  // namespace plot::services
