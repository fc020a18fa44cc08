/*
 * Reads and writes Windows device-independent bitmaps, with or without the 14-byte ".bmp" file
 * header, to and from QImage. Each header struct is described once by a fields template, which
 * base::readFields and base::writeFields walk in order. decodeDib accepts the 12-byte core header
 * and info headers of 40 to 1024 bytes, at 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed,
 * RLE8, RLE4 or bit fields, and throws base::FormatError with a byte offset for anything else.
 * decodeBmp checks the file header and moves those offsets by 14 to count from the file's start.
 * encodeDib writes a 40-byte info header and uncompressed bottom-up rows, first reducing the image
 * to at most 2^bpp colours for the indexed depths.
 */
#include "platform/codecs/bmpio.h"

#include "base/error.h"
#include "base/fields.h"
#include "platform/savefile.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Values of the header's compression field.
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;

// The 40-byte header of a device-independent bitmap (a longer header starts
// the same way).
struct InfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: bottom row first
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = BiRgb;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMeter = 0;
    std::int32_t yPixelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;
};

// The order of these calls is the byte order of the header, so reordering them changes the format
// that is read and written.
template <class V>
void fields(V& v, InfoHeader& h)
{
    v.u32("size", h.size);
    v.i32("width", h.width);
    v.i32("height", h.height);
    v.u16("planes", h.planes);
    v.u16("bits", h.bitCount);
    v.u32("compression", h.compression);
    v.u32("imagesize", h.imageSize);
    v.i32("xres", h.xPixelsPerMeter);
    v.i32("yres", h.yPixelsPerMeter);
    v.u32("colors", h.colorsUsed);
    v.u32("important", h.colorsImportant);
}

// The 14 bytes before the header in a ".bmp" file.
struct FileHeader {
    std::uint16_t type = 0x4D42;  // "BM"
    std::uint32_t fileSize = 0;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    std::uint32_t bitsOffset = 0;
};

template <class V>
void fields(V& v, FileHeader& h)
{
    v.u16("type", h.type);
    v.u32("filesize", h.fileSize);
    v.u16("reserved1", h.reserved1);
    v.u16("reserved2", h.reserved2);
    v.u32("offbits", h.bitsOffset);
}

// The older 12-byte header.
struct CoreHeader {
    std::uint32_t size = 12;
    std::uint16_t width = 0;
    std::int16_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
};

template <class V>
void fields(V& v, CoreHeader& h)
{
    v.u32("size", h.size);
    v.u16("width", h.width);
    v.i16("height", h.height);
    v.u16("planes", h.planes);
    v.u16("bits", h.bitCount);
}

[[noreturn]] void fail(const QString& what, qint64 offset, const QString& message)
{
    throw base::FormatError(what, offset, message);
}

// Counts the zero bits below the lowest set bit, and gives 0 for a zero mask; for example, 0x03E0
// gives 5.
int maskShift(std::uint32_t mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// The length of the run of ones that starts at the lowest set bit: 0x03E0 gives 5 and 0xFF0000
// gives 8. Bits above a gap in the mask are not counted.
int maskBits(std::uint32_t mask)
{
    mask >>= maskShift(mask);
    int n = 0;
    while (mask & 1) {
        mask >>= 1;
        ++n;
    }
    return n;
}

// Scales a channel of `bits` bits to 0..255.
int channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (!mask)
        return 0;
    const int bits = maskBits(mask);
    const std::uint32_t v = (pixel & mask) >> maskShift(mask);
    // Wider channels keep their top 8 bits; for example, a 10-bit channel is shifted right by 2.
    if (bits >= 8)
        return int(v >> (bits - 8));
    // Repeat the high bits below, so that full scale stays 255.
    std::uint32_t out = 0;
    // For 5 bits and v = 31, shift 3 gives 248 and shift −2 adds 7, giving 255. v = 16 gives 128 |
    // 4 = 132. The loop ends once the shift reaches −bits.
    for (int shift = 8 - bits; shift > -bits; shift -= bits)
        out |= shift >= 0 ? (v << shift) : (v >> -shift);
    return int(out & 0xFF);
}

// Run-length decoding into an indexed image whose rows run bottom-up.
void decodeRle(QImage& img, const std::uint8_t* p, qsizetype n, bool four, bool bottomUp)
{
    const int w = img.width(), h = img.height();
    int x = 0, row = 0;
    qsizetype i = 0;
    // Pixels beyond the right or bottom edge are dropped, but x still advances, so run data that
    // overshoots is consumed without writing.
    auto put = [&](int index) {
        if (x < w && row < h) {
            const int y = bottomUp ? h - 1 - row : row;
            img.scanLine(y)[x] = std::uint8_t(index);
        }
        ++x;
    };
    // Each step reads a count/value byte pair. A truncated stream just stops, which leaves the
    // pixels not yet reached at the index the caller filled them with.
    while (i + 1 < n && row < h) {
        const int count = p[i], value = p[i + 1];
        i += 2;
        if (count > 0) {
            // In 4-bit mode the pixels alternate between the high and low nibble of value; count 3
            // with value 0x12 gives 1, 2, 1.
            for (int k = 0; k < count && x < w; ++k)
                put(four ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            if (i + 1 >= n)
                break;
            // Moves x right and row onward by the next two bytes, skipping the pixels in between.
            x += p[i];
            row += p[i + 1];
            i += 2;
        } else {  // absolute run of `value` pixels, padded to a word
            const int pixels = value;
            // Five 4-bit pixels, for example, take 3 bytes, and the step below rounds that to 4.
            const qsizetype bytes = four ? (pixels + 1) / 2 : pixels;
            if (i + bytes > n)
                break;
            for (int k = 0; k < pixels; ++k) {
                const int b = four ? p[i + k / 2] : p[i + k];
                put(four ? ((k & 1) ? (b & 0x0F) : (b >> 4)) : b);
            }
            // Absolute runs are padded to an even byte count: 3 becomes 4, and 4 stays 4.
            i += (bytes + 1) & ~qsizetype(1);
        }
    }
}

}  // namespace

// The fixed 16 colours that the 4-bit encoder maps every pixel to; the table is a function-local
// static, built once.
const std::array<QRgb, 16>& vgaPalette()
{
    static const std::array<QRgb, 16> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

QImage decodeDib(const char* data, qsizetype size, qsizetype bitsOffset)
{
    const QString what = QStringLiteral("bitmap");
    base::ByteReader r(data, size, what);
    // The size is read only to choose a layout. The seek back to 0 lets readFields read the whole
    // header, size included.
    const std::uint32_t headerSize = r.u32();
    qint64 width = 0, height = 0;
    int bpp = 0;
    std::uint32_t compression = BiRgb, colorsUsed = 0;
    bool core = false;
    r.seek(0);
    if (headerSize == 12) {
        core = true;
        const auto h = base::readFields<CoreHeader>(r);
        width = h.width;
        height = h.height;
        bpp = h.bitCount;
    } else if (headerSize >= 40 && headerSize <= 1024) {
        const auto h = base::readFields<InfoHeader>(r);
        width = h.width;
        height = h.height;
        bpp = h.bitCount;
        compression = h.compression;
        colorsUsed = h.colorsUsed;
    } else {
        fail(what, 0, QStringLiteral("Unknown bitmap header size %1").arg(headerSize));
    }
    // A positive height means the rows are stored bottom-up, and a negative one means top-down;
    // from here on the height is the magnitude.
    const bool bottomUp = height > 0;
    height = std::abs(height);
    // width and height are qint64, so their product cannot overflow before it is compared with
    // MaxBitmapPixels.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || width * height > MaxBitmapPixels)
        fail(what, 4, QStringLiteral("Bitmap size %1 x %2 out of range").arg(width).arg(height));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        fail(what, 14, QStringLiteral("Unsupported bitmap depth %1").arg(bpp));
    // RLE8 is valid only at 8 bits, RLE4 only at 4, and bit fields only at 16 or 32.
    if (!(compression == BiRgb || (compression == BiRle8 && bpp == 8) || (compression == BiRle4 && bpp == 4)
          || (compression == BiBitfields && (bpp == 16 || bpp == 32))))
        fail(what, 16, QStringLiteral("Unsupported bitmap compression %1").arg(compression));

    // Bit-field masks: inside a long header, else right after the 40 bytes.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    // Masks used without a bit-field block: 5-5-5 for 16 bits and 8-8-8 for 32. 24-bit pixels do
    // not use masks.
    if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    if (compression == BiBitfields) {
        // Offset 40 holds the masks either way: inside a longer header, or directly after a
        // 40-byte one.
        r.seek(40);
        for (auto& m : masks)
            m = r.u32();
    }
    // Positions at the colour table: after the core header, or after the full info header plus 12
    // bytes when the three masks follow a 40-byte header.
    r.seek(core ? 12 : qsizetype(headerSize) + ((compression == BiBitfields && headerSize == 40) ? 12 : 0));

    QList<QRgb> colors;
    if (bpp <= 8) {
        const std::uint32_t maxColors = 1u << bpp;
        // Zero means a full table; for example, 8 bits with colorsUsed 0 reads 256 entries. The
        // cap of 256 applies at every indexed depth.
        std::uint32_t n = colorsUsed ? colorsUsed : maxColors;
        if (n > 256)
            fail(what, 32, QStringLiteral("Bad colour count %1").arg(n));
        // Core entries are 3 bytes (blue, green, red); info entries add a fourth, unused byte.
        const int entry = core ? 3 : 4;
        if (qsizetype(n) * entry > r.remaining())
            fail(what, r.pos(), QStringLiteral("Colour table past the end"));
        for (std::uint32_t i = 0; i < n; ++i) {
            const int b = r.u8(), g = r.u8(), rr = r.u8();
            if (!core)
                r.u8();
            colors << qRgb(rr, g, b);
        }
        while (colors.size() < qsizetype(maxColors))
            colors << qRgb(0, 0, 0);  // indexes beyond the table draw black
    } else if (colorsUsed && colorsUsed <= 65536) {
        const qsizetype skip = qsizetype(colorsUsed) * 4;
        r.skip(std::min(skip, r.remaining()));
    }
    // bitsOffset counts from the start of the DIB, and a negative value means the bits follow the
    // table directly. An offset past the end is clamped, which leaves no bits available.
    if (bitsOffset >= 0)
        r.seek(std::min(bitsOffset, size));
    const std::uint8_t* bits = r.raw(0);
    const qsizetype available = r.remaining();

    const int w = int(width), h = int(height);
    if (compression == BiRle8 || compression == BiRle4) {
        // A separate cap, because the compressed size puts no bound on the decoded size.
        if (width * height > 16LL * 1024 * 1024)
            fail(what, 4, QStringLiteral("Compressed bitmap too large"));
        QImage img(w, h, QImage::Format_Indexed8);
        if (img.isNull())
            fail(what, 4, QStringLiteral("Out of memory for bitmap"));
        img.setColorTable(colors);
        // Pixels that the run data skips by deltas or an early end keep index 0.
        img.fill(0);
        decodeRle(img, bits, available, compression == BiRle4, bottomUp);
        return img;
    }

    // Rows are padded to 4 bytes; for example, 3 pixels at 24 bits is 72 bits, which becomes 3
    // words, or 12 bytes.
    const qsizetype stride = ((qsizetype(width) * bpp + 31) / 32) * 4;
    // Checking every row up front means the loop below cannot read past the data.
    if (stride * height > available)
        fail(what, r.pos(), QStringLiteral("Bitmap bits past the end"));
    QImage img(w, h, bpp <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (img.isNull())
        fail(what, 4, QStringLiteral("Out of memory for bitmap"));
    if (bpp <= 8)
        img.setColorTable(colors);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* s = bits + stride * row;
        const int y = bottomUp ? h - 1 - row : row;
        std::uint8_t* d8 = img.scanLine(y);
        auto* d32 = reinterpret_cast<QRgb*>(d8);
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
            // At 1 bit the most significant bit is the leftmost pixel; at 4 bits the high nibble
            // comes first.
            case 1: d8[x] = (s[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: d8[x] = (x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4); break;
            case 8: d8[x] = s[x]; break;
            case 16: {
                // 16- and 32-bit pixels are little-endian words split by the masks; 24-bit pixels
                // are stored blue, green, red.
                const std::uint32_t v = std::uint32_t(s[2 * x]) | (std::uint32_t(s[2 * x + 1]) << 8);
                d32[x] = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            case 24: d32[x] = qRgb(s[3 * x + 2], s[3 * x + 1], s[3 * x]); break;
            case 32: {
                const std::uint32_t v = std::uint32_t(s[4 * x]) | (std::uint32_t(s[4 * x + 1]) << 8)
                    | (std::uint32_t(s[4 * x + 2]) << 16) | (std::uint32_t(s[4 * x + 3]) << 24);
                d32[x] = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            }
        }
    }
    return img;
}

namespace {

// The image as indexes into a palette of at most 2^bpp colours.
QImage toIndexed(const QImage& image, int bpp)
{
    const int maxColors = 1 << bpp;
    // 4 bits always maps to the fixed palette by the smallest squared RGB distance, with ties
    // going to the lower index, and each distinct colour is looked up only once.
    if (bpp == 4) {
        // Nearest colour of the VGA palette.
        const auto& vga = vgaPalette();
        QImage src = image.convertToFormat(QImage::Format_RGB32);
        QImage out(src.size(), QImage::Format_Indexed8);
        out.setColorTable(QList<QRgb>(vga.begin(), vga.end()));
        QHash<QRgb, int> cache;
        for (int y = 0; y < src.height(); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            std::uint8_t* d = out.scanLine(y);
            for (int x = 0; x < src.width(); ++x) {
                // Alpha is forced to opaque, so colours that differ only in alpha share one entry.
                const QRgb c = s[x] | 0xFF000000u;
                auto it = cache.find(c);
                if (it == cache.end()) {
                    int best = 0;
                    long bestDist = -1;
                    for (int i = 0; i < 16; ++i) {
                        const long dr = qRed(c) - qRed(vga[i]), dg = qGreen(c) - qGreen(vga[i]), db = qBlue(c) - qBlue(vga[i]);
                        const long dist = dr * dr + dg * dg + db * db;
                        if (bestDist < 0 || dist < bestDist) {
                            bestDist = dist;
                            best = i;
                        }
                    }
                    it = cache.insert(c, best);
                }
                d[x] = std::uint8_t(*it);
            }
        }
        return out;
    }
    // An indexed image with a small enough table is used as it is; encodeDib pads a short table.
    if (image.format() == QImage::Format_Indexed8 && image.colorCount() <= maxColors)
        return image;
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        return image.convertToFormat(QImage::Format_Indexed8);
    // Exact palette when the image has few enough colours.
    QImage src = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> index;
    QList<QRgb> table;
    QImage out(src.size(), QImage::Format_Indexed8);
    bool exact = true;
    // Builds the table in first-seen order. The first colour beyond maxColors abandons this
    // attempt, and the partly filled image is discarded.
    for (int y = 0; y < src.height() && exact; ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        std::uint8_t* d = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = s[x] | 0xFF000000u;
            auto it = index.find(c);
            if (it == index.end()) {
                if (table.size() >= maxColors) {
                    exact = false;
                    break;
                }
                it = index.insert(c, int(table.size()));
                table << c;
            }
            d[x] = std::uint8_t(*it);
        }
    }
    if (exact) {
        out.setColorTable(table);
        return out;
    }
    // With too many colours, 1 bit goes through Qt's threshold-dithered mono conversion and 8 bits
    // through Qt's own conversion to a palette.
    if (bpp == 1)
        return src.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).convertToFormat(QImage::Format_Indexed8);
    return src.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace

QByteArray encodeDib(const QImage& image, int bpp)
{
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        throw base::Error(QStringLiteral("Unsupported bitmap depth %1").arg(bpp));
    if (image.isNull())
        throw base::Error(QStringLiteral("Empty image"));
    const int w = image.width(), h = image.height();
    // Every direct-colour depth is written from RGB32.
    QImage src = bpp <= 8 ? toIndexed(image, bpp) : image.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> colors = bpp <= 8 ? src.colorTable() : QList<QRgb>();
    // The table is padded with black to exactly 2^bpp entries, so two colours at 8 bits write 256
    // entries.
    if (bpp <= 8)
        colors.resize(qsizetype(1) << bpp, qRgb(0, 0, 0));
    const qsizetype stride = ((qsizetype(w) * bpp + 31) / 32) * 4;

    base::ByteWriter out;
    InfoHeader header;
    header.width = w;
    header.height = h;
    header.bitCount = std::uint16_t(bpp);
    // For example, 10 pixels at 1 bit make one 32-bit word, so 4 bytes per row.
    header.imageSize = std::uint32_t(stride * h);
    header.xPixelsPerMeter = header.yPixelsPerMeter = 3780;  // 96 dots per inch
    header.colorsUsed = bpp <= 8 ? std::uint32_t(colors.size()) : 0;
    // The height is written positive, meaning bottom-up, which is why the rows go out from y = h −
    // 1 down to 0.
    base::writeFields(out, header);
    for (QRgb c : colors) {
        out.u8(std::uint8_t(qBlue(c)));
        out.u8(std::uint8_t(qGreen(c)));
        out.u8(std::uint8_t(qRed(c)));
        out.u8(0);
    }
    QByteArray row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) {
        // Cleared for each row because the 1- and 4-bit cases OR bits into the bytes, and the
        // padding must be zero.
        row.fill('\0');
        auto* d = reinterpret_cast<std::uint8_t*>(row.data());
        const std::uint8_t* s8 = src.constScanLine(y);
        const auto* s32 = reinterpret_cast<const QRgb*>(s8);
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
            case 1: d[x >> 3] |= std::uint8_t((s8[x] & 1) << (7 - (x & 7))); break;
            case 4: d[x >> 1] |= std::uint8_t((x & 1) ? (s8[x] & 0x0F) : (s8[x] << 4)); break;
            case 8: d[x] = s8[x]; break;
            case 16: {
                const QRgb c = s32[x];
                // 5-5-5 with the low 3 bits of each channel dropped, so red 255 becomes 31 << 10.
                // This matches the default 16-bit masks of decodeDib, so it reads back without a
                // mask block.
                const std::uint16_t v = std::uint16_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                d[2 * x] = std::uint8_t(v);
                d[2 * x + 1] = std::uint8_t(v >> 8);
                break;
            }
            case 24:
                d[3 * x] = std::uint8_t(qBlue(s32[x]));
                d[3 * x + 1] = std::uint8_t(qGreen(s32[x]));
                d[3 * x + 2] = std::uint8_t(qRed(s32[x]));
                break;
            case 32:
                d[4 * x] = std::uint8_t(qBlue(s32[x]));
                d[4 * x + 1] = std::uint8_t(qGreen(s32[x]));
                d[4 * x + 2] = std::uint8_t(qRed(s32[x]));
                d[4 * x + 3] = 0;
                break;
            }
        }
        out.bytes(row);
    }
    return out.data();
}

QImage decodeBmp(const QByteArray& file, const QString& name)
{
    base::ByteReader r(file, name);
    // The signature is checked before any header field is read.
    if (file.size() < 14 || file.at(0) != 'B' || file.at(1) != 'M')
        throw base::FormatError(name, 0, QStringLiteral("%1 is not a Windows bitmap file").arg(name.isEmpty() ? QStringLiteral("Data") : name));
    const std::uint32_t offBits = base::readFields<FileHeader>(r).bitsOffset;
    // offBits counts from the file's start and must lie within the file.
    if (offBits < 14 || offBits > std::uint32_t(file.size()))
        throw base::FormatError(name, 10, QStringLiteral("Bad bitmap data offset %1").arg(offBits));
    try {
        // The DIB starts after the 14 bytes, so both the data and the offset are moved by 14.
        return decodeDib(file.constData() + 14, file.size() - 14, qsizetype(offBits) - 14);
    } catch (const base::FormatError& e) {
        // Rethrown with the file's name and an offset that counts from the file's start.
        throw base::FormatError(name, e.offset() + 14, e.message());
    }
}

QByteArray encodeBmp(const QImage& image, int bitsPerPixel)
{
    const QByteArray dib = encodeDib(image, bitsPerPixel);
    // The header is read back from the DIB just built to get the depth and table size, rather than
    // recomputing them.
    base::ByteReader r(dib);
    const auto header = base::readFields<InfoHeader>(r);
    const int bpp = header.bitCount;
    const std::uint32_t colors = header.colorsUsed;
    FileHeader file;
    file.fileSize = std::uint32_t(14 + dib.size());
    // Valid because encodeDib writes a 40-byte header and no masks: 8 bits gives 14 + 40 + 1024 =
    // 1078, and 24 bits gives 54.
    file.bitsOffset = 14 + 40 + (bpp <= 8 ? colors * 4 : 0);
    base::ByteWriter out;
    base::writeFields(out, file);
    out.bytes(dib);
    return out.data();
}

QImage readBmp(const QString& path)
{
    QFile f(path);
    // Whether the file exists decides between reporting it as not found or as access denied.
    if (!f.open(QIODevice::ReadOnly))
        throw base::IoError(f.exists() ? base::IoError::AccessDenied : base::IoError::FileNotFound, path,
                           QStringLiteral("Cannot open %1").arg(path));
    return decodeBmp(f.readAll(), path);
}

void writeBmp(const QString& path, const QImage& image, int bitsPerPixel)
{
    // The image is encoded before saveFile is called, so an unsupported depth or an empty image
    // throws before anything is written.
    saveFile(path, encodeBmp(image, bitsPerPixel));
}

}  // namespace platform
