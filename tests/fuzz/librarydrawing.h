#pragma once
// A small vector graphics file that draws every pattern and symbol the
// libraries hold, and stroke text, so that a damaged library is read the
// way the replay reads it.

#include "fuzzcommon.h"

#include "graphics/g_object.h"
#include "graphics/replayservices.h"
#include "graphics/tsyimage.h"

namespace fuzz {

inline QString libraryDrawing()
{
    static const QString path = [] {
        const QString p = session().scratch + QStringLiteral("/libraries.tsy");
        gfx::g_object g;
        g.FileName = p;
        g.OpenWrite();
        for (int n = 0; n < 24; ++n) {
            const double x = n % 6, y = n / 6;
            g.WritePatternRect(n * 11 % 251, x, y, x + 0.9, y + 0.9, 0.3, 0.3);
            g.WriteSymbol(n * 14 % 326, x + 0.5, y + 0.5, 0, 0.4, 0.4, n * 15);
        }
        g.WritePatternPolygon(7, 0.2, 0.2);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {5.0, 1.0}, {3.0, 4.0}})
            g.WritePoint(x, y);
        g.WriteEndList();
        g.WriteLabeledSymbol(30, QStringLiteral("Sand 0-9 AZaz"), 1, 5, 0, 0.3, 0.5);
        g.WriteStrikeDip(2, 2, 30, 20, 1);
        g.WriteHeader();
        g.Close();
        return p;
    }();
    return path;
}

// Puts the shipped library of that name into the scratch folder once, so
// that the other library is whole while one is damaged.
inline void shippedLibrary(const QString& shipped, const QString& name)
{
    static bool done = false;
    if (!done)
        QFile::copy(kit::ProgramDir() + shipped, session().scratch + QLatin1Char('/') + name);
    done = true;
}

// Draws the drawing with the libraries of the scratch folder.
inline void drawWithScratchLibraries()
{
    gfx::replay::setWorkFolder(session().scratch);
    gfx::renderTsyImage(libraryDrawing(), 120);
}

}  // namespace fuzz
