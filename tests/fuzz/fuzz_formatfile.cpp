// The format file reader, whole and partial, and the writer on what it read.
#include "fuzzcommon.h"

#include "designfile/designformat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    FUZZ_GUARDED({
        const designfile::DesignReadResult partial = designfile::decodeDesignPartial(in);
        (void)partial;
    });
    FUZZ_GUARDED({
        const designfile::DesignFile d = designfile::decodeDesign(in);
        designfile::decodeDesign(designfile::encodeDesign(d));
    });
    return 0;
}
