/*
 * Header pattern dialog built on HeaderLibraryItemDlg. pick opens the pattern picker, and drawItem
 * paints the current pattern as the preview. RunHeaderPatternDlg loads the entity's setup and the
 * designer's pattern library, then runs the dialog. It keeps any library switch even after Cancel,
 * and it writes the edges, frame, pattern, density and colour back only on OK.
 */
#include "designer/ui/thdrpatterndlg.h"

#include "designer/design/designstate.h"
#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/paint/headerlibraryitems.h"
#include "designer/ui/dialogsupport.h"
#include "graphics/drawlibrary.h"
#include "graphics/ui/tpatterndlg.h"
#include "kit/ui/tintegeredit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <exception>

namespace designer {

THdrPatternDlg::THdrPatternDlg(QWidget* parent)
    : HeaderLibraryItemDlg({tr("Header Pattern Setup"), tr("&Select a Pattern"), 35}, parent)
{
    PatFrameCb = frameBox();
    PatternBtn = pickButton();
    PatternImg = image();
}

void THdrPatternDlg::PatternBtnClick()
{
    // The picker works on copies, so cancelling it leaves the dialog's fields as they were.
    std::int16_t pattern = Pattern;
    double density = Density;
    platform::ColorRef color = Color;
    QString library = PatternLibraryFor(LibraryFile);
    // The preview's pixel bounds are the picker's drawing rectangle: a 100×60 preview gives 0,0 to
    // 99,59.
    if (!gfx::PickPattern(library, pattern, density, 0, 0, Preview().width() - 1, Preview().height() - 1,
                          ColorMode != 0, nullptr, color))
        return;
    // LibraryFile is replaced only when the picker switched libraries; otherwise it keeps the text
    // as stored.
    if (library != PatternLibraryFor(LibraryFile))
        LibraryFile = library;
    Pattern = pattern;
    Density = density;
    Color = color;
    DrawPreview();
}

void THdrPatternDlg::drawItem(platform::Canvas& c, int right, int bottom)
{
    const QString library = PatternLibraryFor(LibraryFile);
    try {
        // Without a readable library file nothing is drawn.
        if (QFileInfo(library).isFile())
            gfx::DrawLibraryPattern(library, c, Pattern, Density, Color, ColorMode != 0, 0, 0, right, bottom, false,
                                    false);
    } catch (const std::exception&) {
        // A library that cannot be read leaves the preview blank; the
        // picker says what is wrong with it when opened.
    }
}

bool RunHeaderPatternDlg(TWDComp& box, DesignState& state, QWidget* parent)
{
    THdrPatternDlg d(parent);
    const HeaderPatternSetup s = HeaderPatternSetupOf(box);
    d.showEdges(s.left, s.top, s.right, s.bottom, s.frame);
    d.Pattern = s.pattern;
    d.Density = s.density;
    d.Color = s.color;
    // ColorMode 1 means white background. It is not edited here, so the write-back passes
    // s.whiteBackground through unchanged.
    d.ColorMode = s.whiteBackground ? 1 : 0;
    d.LibraryFile = TWyvanerDef::Text(state.DesignerDef.Settings.patternLibrary);
    d.DrawPreview();
    const int result = ExecDialog(d);
    // The library switched to in the picker stays the designer's.
    auto& settings = state.DesignerDef.Settings;
    // This runs before the result is checked, so the library switch holds even after Cancel.
    if (d.LibraryFile != TWyvanerDef::Text(settings.patternLibrary))
        state.DesignerDef.KeepPath(settings.patternLibrary, d.LibraryFile);
    // Only OK keeps the changes; the close box counts as Cancel.
    if (result != QDialog::Accepted)
        return true;
    HeaderPatternSetup out{d.Edit1->Value(), d.Edit2->Value(), d.Edit3->Value(), d.Edit4->Value(),
                                     d.PatFrameCb->isChecked(), d.Pattern, d.Density, d.Color, s.whiteBackground};
    ApplyHeaderPattern(box, out);
    return false;
}

}  // namespace designer
