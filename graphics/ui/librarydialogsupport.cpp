/*
 * Shows library dialogs and picks colours through process-wide hooks, falling back to a modal exec
 * or QColorDialog when no hook is set, and tells the user that no help file is installed.
 */
#include "graphics/ui/librarydialogsupport.h"

#include "platform/prompter.h"

#include <QColorDialog>
#include <QDialog>
#include <utility>

namespace gfx {

namespace {
LibraryDialogRunner g_runner;
LibraryColorChooser g_colorChooser;
}  // namespace

int ExecLibraryDialog(QDialog& dialog)
{
    if (g_runner)
        return g_runner(dialog);
    return dialog.exec();
}

LibraryDialogRunner SetLibraryDialogRunner(LibraryDialogRunner runner)
{
    // Returns the previous hook, so a caller can put it back when done.
    return std::exchange(g_runner, std::move(runner));
}

bool ChooseLibraryColor(platform::ColorRef& color, QWidget* parent)
{
    if (g_colorChooser)
        return g_colorChooser(color);
    // ColorRef keeps red in its low byte, green in the next and blue in bits 16 to 23: 0x00FF8000
    // gives red 0, green 0x80, blue 0xFF.
    const QColor initial(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Cancelling gives an invalid colour; color is then left unchanged.
    if (!chosen.isValid())
        return false;
    color = platform::ColorRef(chosen.red()) | (platform::ColorRef(chosen.green()) << 8)
            | (platform::ColorRef(chosen.blue()) << 16);
    return true;
}

LibraryColorChooser SetLibraryColorChooser(LibraryColorChooser chooser)
{
    return std::exchange(g_colorChooser, std::move(chooser));
}

void ShowLibraryHelp(int context)
{
    platform::prompter().information(
        QStringLiteral("No help file is installed with this program (help topic %1).").arg(context));
}

}  // namespace gfx
