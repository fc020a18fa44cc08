#pragma once
// The viewer's hint handler: hints (tool tips) of the whole application
// are shown narrow, and with the program-wide verbose-hints setting off,
// only up to their first ':'.

#include <QString>

namespace viewer {

// The text shown for a hint.
QString viewerHintText(const QString& hint, bool verboseHints);

// Installs the handler for the application; later calls do nothing.
void InstallViewerHintHandler();

}  // namespace viewer
