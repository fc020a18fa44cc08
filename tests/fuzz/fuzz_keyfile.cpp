// The lithology keyword file reader, and the writer on what it read.
#include "fuzzcommon.h"

#include "plotter/datafile/keyfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    FUZZ_GUARDED({
        const QString path = s.file(QStringLiteral("in.key"), data, size);
        plot::keyFileRecordCount(path);
        const std::vector<plot::TKeyRec> keys = plot::readKeyFile(path);
        for (const plot::TKeyRec& k : keys)
            plot::encodeKeyRec(k);
    });
    return 0;
}
