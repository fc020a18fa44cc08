// The AGL compiler on any text: it compiles or refuses with a message, and
// leaves no output behind when it refuses.
#include "fuzzcommon.h"

#include "viewer/import/aglcompiler.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    FUZZ_GUARDED({
        const QString in = s.file(QStringLiteral("in.agl"), data, size);
        const QString out = s.scratch + QStringLiteral("/out.tsy");
        QFile::remove(out);
        if (!viewer::CompileAglFile(in, out) && QFile::exists(out))
            std::abort();
    });
    return 0;
}
