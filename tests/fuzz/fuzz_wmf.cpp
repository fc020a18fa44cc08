// The metafile player, onto a small image.
#include "fuzzcommon.h"

#include "platform/codecs/wmfplayer.h"
#include "platform/paintercanvas.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    // The session is created before the image, since images need the application it holds.
    fuzz::session();
    // The header is read on its own first, then the whole input is played onto a white 96 by 96
    // image.
    FUZZ_GUARDED({
        const platform::MetafileInfo info = platform::readMetafileInfo(in);
        (void)info;
        QImage image(96, 96, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::PainterCanvas canvas(&image);
        platform::playMetafile(in, canvas, platform::Rect{0, 0, 96, 96});
    });
    return 0;
}
