/*
 * Draws header symbol and header pattern entities from library files. Each uses the given file
 * when it exists on disk and the program's default library otherwise. When no library file is
 * found, both draw only the black frame, and only if the box asks for one. On a successful pattern
 * draw the library call handles the frame itself through its framed flag. The fallback frame is
 * drawn only when that call throws.
 */
#include "designer/paint/headerlibraryitems.h"

#include "designer/design/twdcomp.h"
#include "designer/paint/penbrush.h"
#include "designfile/entityviews.h"
#include "graphics/drawlibrary.h"

#include <QFileInfo>
#include <exception>

namespace designer {

namespace {

QString existingOr(const QString& libraryFile, const QString& fallback)
{
    // An empty name, or a path that is not a regular file (missing or a folder), selects the
    // fallback; the fallback itself is not checked here.
    return !libraryFile.isEmpty() && QFileInfo(libraryFile).isFile() ? libraryFile : fallback;
}

void blackFrame(platform::Canvas& c, int left, int top, int right, int bottom)
{
    SetPen(c, 1, 0, 0x000000);
    ClearBrush(c);
    c.rectangle(left, top, right, bottom);
}

}  // namespace

QString SymbolLibraryFor(const QString& libraryFile)
{
    return existingOr(libraryFile, gfx::DefaultSymbolLibrary());
}

QString PatternLibraryFor(const QString& libraryFile)
{
    return existingOr(libraryFile, gfx::DefaultPatternLibrary());
}

void DrawHeaderSymbol(platform::Canvas& c, const TWDComp& box, const QString& libraryFile, int left, int top,
                      int right, int bottom)
{
    const designfile::HeaderSymbolView symbol(box.record);
    // Without any library the box shows its frame only: a message on every
    // repaint would stop the user from working.
    const QString library = SymbolLibraryFor(libraryFile);
    // The default library may be missing as well, so the chosen path is checked again before
    // drawing.
    if (QFileInfo(library).isFile())
        gfx::DrawLibrarySymbol(library, symbol.symbol(), symbol.color(), c, left, top, right, bottom, 20);
    if (symbol.frame())
        blackFrame(c, left, top, right, bottom);
}

void DrawHeaderPattern(platform::Canvas& c, const TWDComp& box, const QString& libraryFile, int left, int top,
                       int right, int bottom, double densityScale, bool clip)
{
    const designfile::HeaderPatternView pattern(box.record);
    const bool framed = pattern.frame() != 0;
    const QString library = PatternLibraryFor(libraryFile);
    if (QFileInfo(library).isFile()) {
        try {
            // Only the low 16 bits of the number are the pattern's.
            gfx::DrawLibraryPattern(library, c, std::int16_t(pattern.pattern()), pattern.density() * densityScale,
                                    pattern.color(), pattern.colorMode(), left, top, right, bottom, framed, clip);
            // The library call has already drawn any frame through the framed flag, so the
            // fallback frame below is skipped.
            return;
        } catch (const std::exception&) {
            // A library that cannot be read leaves the frame alone.
        }
    }
    if (framed)
        blackFrame(c, left, top, right, bottom);
}

}  // namespace designer
