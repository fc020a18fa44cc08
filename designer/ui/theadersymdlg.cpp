/*
 * Header symbol dialog built on HeaderLibraryItemDlg. pick opens the symbol picker, and drawItem
 * paints the chosen symbol in its colour as the preview. RunHeaderSymbolDlg loads the setup and
 * the designer's symbol library, runs the dialog, keeps a library switch even after Cancel, and
 * applies the edges, frame and symbol only on OK.
 */
#include "designer/ui/theadersymdlg.h"

#include "designer/design/designstate.h"
#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/paint/headerlibraryitems.h"
#include "designer/ui/dialogsupport.h"
#include "graphics/drawlibrary.h"
#include "graphics/ui/tsymboldialog.h"
#include "kit/ui/tintegeredit.h"

#include <QCheckBox>
#include <QFileInfo>

namespace designer {

THeaderSymDlg::THeaderSymDlg(QWidget* parent)
    : HeaderLibraryItemDlg({tr("Header Symbol Setup"), tr("&Select a Symbol"), 36}, parent)
{
    SymFrameCb = frameBox();
    SymbolBtn = pickButton();
    SymbolImg = image();
}

void THeaderSymDlg::SymbolBtnClick()
{
    // The colour stays as the entity has it: header symbols pick no colour.
    QString library = SymbolLibraryFor(LibraryFile);
    // The picker works on copies, so cancelling it changes nothing. Only the symbol and library
    // are taken back; the colour it returns is dropped.
    int symbol = Symbol;
    platform::ColorRef color = Color;
    if (!gfx::SelectSymbol(library, symbol, color, false))
        return;
    Symbol = symbol;
    // LibraryFile is replaced only when the picker actually moved to another library.
    if (library != SymbolLibraryFor(LibraryFile))
        LibraryFile = library;
    DrawPreview();
}

void THeaderSymDlg::drawItem(platform::Canvas& c, int right, int bottom)
{
    // Without any library the preview stays blank; the picker says so.
    const QString library = SymbolLibraryFor(LibraryFile);
    if (QFileInfo(library).isFile())
        gfx::DrawLibrarySymbol(library, Symbol, Color, c, 0, 0, right, bottom, 20);
}

bool RunHeaderSymbolDlg(TWDComp& box, DesignState& state, QWidget* parent)
{
    auto& settings = state.DesignerDef.Settings;
    THeaderSymDlg d(parent);
    const HeaderSymbolSetup s = HeaderSymbolSetupOf(box);
    d.showEdges(s.left, s.top, s.right, s.bottom, s.frame);
    d.Symbol = s.symbol;
    d.Color = s.color;
    d.LibraryFile = TWyvanerDef::Text(settings.symbolLibrary);
    d.DrawPreview();
    const int result = ExecDialog(d);
    // This is checked before the result, so a library switch is kept even when the dialog is
    // cancelled.
    if (d.LibraryFile != TWyvanerDef::Text(settings.symbolLibrary))
        state.DesignerDef.KeepPath(settings.symbolLibrary, d.LibraryFile);
    // Only OK keeps the changes; the close box counts as Cancel.
    if (result != QDialog::Accepted)
        return true;
    // The colour goes back as it was loaded, since this dialog never changes it.
    ApplyHeaderSymbol(box, {d.Edit1->Value(), d.Edit2->Value(), d.Edit3->Value(), d.Edit4->Value(),
                                      d.SymFrameCb->isChecked(), d.Symbol, d.Color});
    return false;
}

}  // namespace designer
