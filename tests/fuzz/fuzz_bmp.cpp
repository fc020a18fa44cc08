// The BMP reader (whole files and the bitmaps inside records).
#include "fuzzcommon.h"

#include "platform/codecs/bmpio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    fuzz::session();
    FUZZ_GUARDED(platform::decodeBmp(in));
    FUZZ_GUARDED(platform::decodeDib(in.constData(), in.size()));
    return 0;
}
