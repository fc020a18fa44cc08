#pragma once
// What the pattern and symbol dialogs share: how a dialog is shown and how
// a colour is chosen (both replaceable, so that tests never wait on a modal
// dialog), and the help button's message.

#include "platform/canvas.h"

#include <functional>

class QDialog;
class QWidget;

namespace gfx {

// Shows the dialog modally and returns its result, or what the installed
// runner returns.
int ExecLibraryDialog(QDialog& dialog);
using LibraryDialogRunner = std::function<int(QDialog&)>;
// Returns the previous runner; an empty one restores the modal showing.
LibraryDialogRunner SetLibraryDialogRunner(LibraryDialogRunner runner);

// The colour dialog preset with color; true and the choice on OK.
bool ChooseLibraryColor(platform::ColorRef& color, QWidget* parent);
using LibraryColorChooser = std::function<bool(platform::ColorRef& color)>;
LibraryColorChooser SetLibraryColorChooser(LibraryColorChooser chooser);

// No help files ship with the programs; the message says so.
void ShowLibraryHelp(int context);

}  // namespace gfx
