// The DXF reader: a file of any bytes imported into a TSY file, answering
// Ignore to the question about entities it does not know.
#include "fuzzcommon.h"

#include "viewer/exchange/graphicexchange.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    FUZZ_GUARDED({
        s.prompter.queueAnswer(platform::Answer::Ignore);
        const QString out = s.scratch + QStringLiteral("/out.tsy");
        viewer::ImportDxf(s.file(QStringLiteral("in.dxf"), data, size), out);
        QFile::remove(out);
    });
    return 0;
}
