// The JPEG reader.
#include "fuzzcommon.h"

#include "platform/codecs/jpegio.h"

// Decodes any bytes as a JPEG once the session is set up; the result is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    fuzz::session();
    FUZZ_GUARDED(platform::decodeJpeg(in));
    return 0;
}
