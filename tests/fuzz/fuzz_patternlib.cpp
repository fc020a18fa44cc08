// The pattern library: every record read, then drawn by the replay.
#include "librarydrawing.h"

#include "graphics/patternlib.h"

#include <algorithm>

// Opens the input as a pattern library beside a shipped symbol library, reads its records, then
// replays the drawing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    fuzz::shippedLibrary(QStringLiteral("Kelvane.Sym"), QStringLiteral("KELVANE.SYM"));
    FUZZ_GUARDED({
        const QString path = s.file(QStringLiteral("KELVANE.PAT"), data, size);
        gfx::TPatternLib lib;
        if (lib.Open(path)) {
            // Reads only up to the lower of the library's own count and HighestNumber plus one, so
            // a large count field cannot drive the loop past the highest number.
            for (int n = 0; n < std::min(lib.count(), gfx::TPatternLib::HighestNumber + 1); ++n)
                lib.Get(n);
            lib.Close();
        }
        fuzz::drawWithScratchLibraries();
    });
    return 0;
}
