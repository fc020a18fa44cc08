/*
 * Forwards the data editor's Tools commands. The keyword editor opens on the given parent. Each
 * library command edits a copy of the settings' path and writes it back only when the dialog
 * reports a choice.
 */
#include "plotter/ui/librarycommands.h"

#include "graphics/ui/tpatterndlg.h"
#include "graphics/ui/tsymboldialog.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tkeyeditdlg.h"

namespace plot {

void KeyWordEditor1Click(QWidget* parent)
{
    ShowKeywordEditor(parent);
}

void EditPatterns1Click()
{
    QString file = LogEdSettings.patternLibrary;
    if (gfx::SelectPatternLibrary(file))
        LogEdSettings.patternLibrary = file;
}

void EditSymbols1Click()
{
    QString file = LogEdSettings.symbolLibrary;
    if (gfx::SelectSymbolLibrary(file))
        LogEdSettings.symbolLibrary = file;
}

}  // namespace plot
