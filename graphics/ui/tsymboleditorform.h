#pragma once
// TSymbolEditorForm: edits the strokes of one symbol of a symbol library on
// a 21 x 21 point design template around the symbol's centre, with a
// 30 x 30 preview. OK writes the symbol back into the library.

#include "graphics/symbollib.h"
#include "graphics/ui/strokeeditorform.h"

namespace gfx {

class TSymbolEditorForm : public gfx::StrokeEditorForm<gfx::TSymbolLib> {
    Q_OBJECT

public:
    explicit TSymbolEditorForm(QWidget* parent = nullptr);

    QLabel* SymbolPreviewImage = nullptr;

    void CleanButtonClick() { ClearButtonClick(); }

private:
    void plotPreview() override { plot_sym(); }
    void plot_sym();
};

// Shows the editor modally on the symbol of the library file (the default
// library when the name is empty). A named file that does not exist is
// reported; nothing is written anywhere else in its place.
void ShowSymbolEditor(int symbol, const QString& libraryFile);

}  // namespace gfx
