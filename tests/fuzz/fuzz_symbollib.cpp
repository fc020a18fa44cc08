// The symbol library: every record read, stroke text measured and drawn,
// then symbols drawn by the replay.
#include "librarydrawing.h"

#include "graphics/stroketext.h"
#include "graphics/symbollib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    // Only the symbol file is damaged; the pattern library is copied whole, and only on the first
    // input.
    fuzz::shippedLibrary(QStringLiteral("Kelvane.Pat"), QStringLiteral("KELVANE.PAT"));
    FUZZ_GUARDED({
        const QString path = s.file(QStringLiteral("KELVANE.SYM"), data, size);
        gfx::TSymbolLib lib;
        if (lib.Open(path)) {
            // Reads every record number up to the lesser of the library's count and HighestNumber.
            for (int n = 0; n <= gfx::TSymbolLib::HighestNumber && n < lib.count(); ++n)
                lib.Get(n);
            int strokes = 0;
            gfx::drawStrokeText(&lib, 90, QStringLiteral("Sand 0-9 AZaz"), 0, 0, 1, 1,
                                [&](double, double, double, double) { ++strokes; });
            // Extreme scales with an empty drawing callback.
            gfx::drawStrokeText(&lib, 30, QStringLiteral("#%&*"), 0, 0, 1e6, 1e-6, {});
            lib.Close();
        }
        fuzz::drawWithScratchLibraries();
    });
    return 0;
}
