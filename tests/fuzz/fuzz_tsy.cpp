// The vector graphics replay: a file drawn onto a small image with the
// shipped libraries.
#include "fuzzcommon.h"

#include "graphics/replayservices.h"
#include "graphics/tsyimage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    FUZZ_GUARDED({
        gfx::replay::setWorkFolder(kit::ProgramDir());
        gfx::renderTsyImage(s.file(QStringLiteral("in.tsy"), data, size), 120);
    });
    return 0;
}
