// The data file reader, and the writer on what it read.
#include "fuzzcommon.h"

#include "plotter/datafile/datadocument.h"
#include "plotter/datafile/datafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    FUZZ_GUARDED({
        plot::DataDocument doc;
        plot::ReadDataFile(doc, s.file(QStringLiteral("in.dat"), data, size));
        const QString text = plot::dataFileText(doc, false, QStringLiteral("01/01/26"));
        plot::DataDocument again;
        plot::readDataText(again, text);
    });
    return 0;
}
