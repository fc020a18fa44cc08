#pragma once
// The running instance's answer to a later start: its main window comes
// back from minimised, moves to the top, takes the focus and asks for the
// user's attention (the window flash of the old programs).

class QWidget;

namespace platform {

class SingleInstance;

void bringToFront(QWidget* window);

// Raises window whenever instance receives an activation request; the
// connection ends with the window.
void raiseOnActivation(SingleInstance& instance, QWidget* window);

}  // namespace platform
