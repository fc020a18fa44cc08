#include "platform/codecs/jpegio.h"

#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/savefile.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <cstring>

namespace platform {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return;
// it jumps back to the setjmp of the call in progress.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // The compressed data ran out (or stopped at a marker) before the image
    // did; the decoder would make up the rest from nothing.
    bool dataEnded = false;
};

void errorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void silentOutput(j_common_ptr) {}

void noteWarning(j_common_ptr cinfo, int level)
{
    if (level < 0 && (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER))
        reinterpret_cast<ErrorManager*>(cinfo->err)->dataEnded = true;
}

// Plain data only between setjmp and longjmp: the callers keep every object
// with a destructor outside these functions.
bool compress(ErrorManager& err, const unsigned char* pixels, int width, int height, int stride, bool gray,
              int quality, unsigned char** out, unsigned long* outSize)
{
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = silentOutput;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = gray ? 1 : 3;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = 96;
    cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + std::size_t(cinfo.next_scanline) * std::size_t(stride));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

struct DecodeHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    bool cmyk = false;
};

// Two passes so that the image is allocated only after its size is checked.
bool decompress(ErrorManager& err, const unsigned char* data, unsigned long size, DecodeHeader& header,
                unsigned char* (*allocate)(void*, const DecodeHeader&, int&), void* context)
{
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = silentOutput;
    err.pub.emit_message = noteWarning;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        cinfo.out_color_space = JCS_GRAYSCALE;
    } else if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        cinfo.out_color_space = JCS_CMYK;
        header.cmyk = true;
    } else {
        // Straight into the layout of QImage::Format_RGB32 (opaque alpha),
        // so that a large picture is not held twice while it is converted.
        cinfo.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    }
    jpeg_calc_output_dimensions(&cinfo);
    header.width = int(cinfo.output_width);
    header.height = int(cinfo.output_height);
    header.components = cinfo.output_components;
    int stride = 0;
    unsigned char* pixels = allocate(context, header, stride);
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    // A single-scan image comes out as its data is read: once the data has
    // ended, the rows still to come would be made up, and a few hundred
    // damaged bytes can claim millions of them. They are left white. (A
    // multi-scan image has read all its data before the first row.)
    const bool rowsFollowData = !jpeg_has_multiple_scans(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height && !(rowsFollowData && err.dataEnded)) {
        JSAMPROW row = pixels + std::size_t(cinfo.output_scanline) * std::size_t(stride);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (cinfo.output_scanline < cinfo.output_height) {
        std::memset(pixels + std::size_t(cinfo.output_scanline) * std::size_t(stride), 0xFF,
                    std::size_t(cinfo.output_height - cinfo.output_scanline) * std::size_t(stride));
        jpeg_abort_decompress(&cinfo);
    } else {
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct DecodeTarget {
    QImage image;
    bool tooLarge = false;
};

unsigned char* allocateTarget(void* context, const DecodeHeader& h, int& stride)
{
    auto* t = static_cast<DecodeTarget*>(context);
    if (h.width <= 0 || h.height <= 0 || qint64(h.width) * h.height > MaxBitmapPixels
        || (h.components != 1 && h.components != 4)) {
        t->tooLarge = true;
        return nullptr;
    }
    const QImage::Format f = h.components == 1 ? QImage::Format_Grayscale8
        : h.cmyk                               ? QImage::Format_RGBA8888  // CMYK bytes, converted after
                                               : QImage::Format_RGB32;
    t->image = QImage(h.width, h.height, f);
    if (t->image.isNull()) {
        t->tooLarge = true;
        return nullptr;
    }
    stride = int(t->image.bytesPerLine());
    return t->image.bits();
}

}  // namespace

QByteArray encodeJpeg(const QImage& image, int quality, bool grayscale)
{
    if (image.isNull())
        throw base::Error(QStringLiteral("Empty image"));
    const QImage src = image.convertToFormat(grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    ErrorManager err{};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool ok = compress(err, src.constBits(), src.width(), src.height(), int(src.bytesPerLine()), grayscale,
                             std::clamp(quality, 1, 100), &out, &outSize);
    QByteArray result;
    if (ok && out)
        result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
    std::free(out);
    if (!ok)
        throw base::Error(QStringLiteral("JPEG encoding failed: %1").arg(QString::fromLatin1(err.message)));
    return result;
}

void writeJpeg(const QString& path, const QImage& image, int quality, bool grayscale)
{
    saveFile(path, encodeJpeg(image, quality, grayscale));
}

QImage decodeJpeg(const QByteArray& data, const QString& name)
{
    if (data.size() < 4 || std::uint8_t(data[0]) != 0xFF || std::uint8_t(data[1]) != 0xD8)
        throw base::FormatError(name, 0, QStringLiteral("%1 is not a JPEG file").arg(name.isEmpty() ? QStringLiteral("Data") : name));
    ErrorManager err{};
    DecodeHeader header;
    DecodeTarget target;
    const bool ok = decompress(err, reinterpret_cast<const unsigned char*>(data.constData()), (unsigned long)data.size(),
                               header, allocateTarget, &target);
    if (!ok) {
        if (target.tooLarge)
            throw base::FormatError(name, 0, QStringLiteral("JPEG image size %1 x %2 out of range").arg(header.width).arg(header.height));
        throw base::FormatError(name, 0, QStringLiteral("Damaged JPEG data: %1").arg(QString::fromLatin1(err.message)));
    }
    if (header.components == 1)
        return target.image;
    if (header.cmyk) {
        // Adobe writes CMYK inverted: each byte is 255 minus the ink.
        QImage rgb(target.image.size(), QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const uchar* s = target.image.constScanLine(y);
            auto* d = reinterpret_cast<QRgb*>(rgb.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                const int c = s[4 * x], m = s[4 * x + 1], yy = s[4 * x + 2], k = s[4 * x + 3];
                d[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
            }
        }
        return rgb;
    }
    return target.image;
}

QImage readJpeg(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw base::IoError(f.exists() ? base::IoError::AccessDenied : base::IoError::FileNotFound, path,
                           QStringLiteral("Cannot open %1").arg(path));
    return decodeJpeg(f.readAll(), path);
}

}  // namespace platform
