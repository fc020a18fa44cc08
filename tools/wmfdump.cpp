// wmfdump FILE: lists a Windows metafile, one line per record: byte offset,
// record name, size in 16-bit words, then the parameters as signed 16-bit
// words (texts and face names also as text).

#include "kit/programdirs.h"
#include "base/error.h"
#include "platform/codecs/wmfplayer.h"
#include "platform/codecs/wmfrecords.h"
#include "platform/codepage.h"
#include "platform/commandline.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <new>

using namespace platform;

namespace {

// Wraps the Windows-1252 decoding of the bytes in double quotes, so texts and face names stand
// apart from the numbers on the line.
QString quotedText(const QByteArray& bytes)
{
    return QLatin1Char('"') + fromWindows1252(bytes) + QLatin1Char('"');
}

// Builds one listing line. The offset is right-aligned in 8 columns and the name is left-aligned
// in 20 (the negative field width), followed by the record's own size in words.
QString recordText(const MetafileRecord& rec)
{
    QString line = QStringLiteral("%1 %2 %3").arg(rec.offset, 8).arg(wmf::functionName(rec.function), -20).arg(rec.sizeInWords);
    const QByteArray& p = rec.params;
    // Reads the little-endian 16-bit word at byte i and sign-extends it. Bytes 0x10 0x00 give 16,
    // and 0xFF 0xFF give -1. Callers keep i + 1 inside p.
    auto word = [&](qsizetype i) { return int(std::int16_t(std::uint8_t(p[i]) | (std::uint8_t(p[i + 1]) << 8))); };
    // An odd trailing parameter byte is dropped by the division.
    const qsizetype words = p.size() / 2;
    // At most 16 words are printed. With 40 words, 16 are listed, then " ... (+24 words)".
    const qsizetype shown = std::min<qsizetype>(words, 16);
    QStringList values;
    for (qsizetype i = 0; i < shown; ++i)
        values << QString::number(word(2 * i));
    if (!values.isEmpty())
        line += QStringLiteral(": ") + values.join(QLatin1Char(' '));
    if (words > shown)
        line += QStringLiteral(" ... (+%1 words)").arg(words - shown);
    // The first TextOut word is the byte count, and the text starts at byte 2. The count is
    // clamped to 0 through size - 2, so a count of 100 in 10 parameter bytes shows 8 bytes.
    if (rec.function == wmf::TextOut && p.size() >= 2) {
        const int n = std::clamp(word(0), 0, int(p.size() - 2));
        line += QLatin1Char(' ') + quotedText(p.mid(2, n));
    } else if (rec.function == wmf::ExtTextOut && p.size() >= 8) {
        const int n = std::max(0, word(4));
        const qsizetype at = (word(6) & (wmf::EtoOpaque | wmf::EtoClipped)) && p.size() >= 16 + n ? 16 : 8;
        line += QLatin1Char(' ') + quotedText(p.mid(at, n));
    } else if (rec.function == wmf::CreateFontIndirect && p.size() > 18) {
        // The face name starts at byte 18, is at most 32 bytes long, and ends at its first NUL.
        QByteArray face = p.mid(18, 32);
        const qsizetype nul = face.indexOf('\0');
        if (nul >= 0)
            face.truncate(nul);
        line += QLatin1Char(' ') + quotedText(face);
    }
    return line;
}

}  // namespace

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    QCoreApplication app(argc, argv);
    kit::SetProgramDirs();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Status 2 is for usage errors; status 1 is for files that cannot be read or are damaged.
    if (args.size() != 2) {
        err << "usage: wmfdump FILE\n";
        return 2;
    }
    if (const auto refused = platform::refuseUnheldName(argc, argv, platform::namedInOrder({QStringLiteral("FILE")}))) {
        std::fprintf(stderr, "wmfdump: %s\n", qPrintable(*refused));
        return 2;
    }
    QFile f(args[1]);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "wmfdump: cannot open " << args[1] << "\n";
        return 1;
    }
    // The whole file is held in memory. Both reading calls below work on this one buffer.
    const QByteArray data = f.readAll();
    try {
        const MetafileInfo info = readMetafileInfo(data);
        if (info.placeable)
            out << QStringLiteral("placeable: box %1 %2 %3 %4, %5 units per inch\n")
                       .arg(info.bounds.left).arg(info.bounds.top).arg(info.bounds.right).arg(info.bounds.bottom)
                       .arg(info.unitsPerInch);
        out << QStringLiteral("header: %1 words, %2 objects, largest record %3 words\n")
                   .arg(info.sizeInWords).arg(info.objectCount).arg(info.maxRecordWords);
        // Records are printed as they are visited. A false result means the records stopped early,
        // and the lines already printed stay on standard output.
        const bool complete = forEachMetafileRecord(data, info, [&](const MetafileRecord& rec) { out << recordText(rec) << '\n'; });
        if (!complete) {
            // Flushing first keeps the listing ahead of the message when both streams share a
            // terminal.
            out.flush();
            err << "wmfdump: records end early (damaged file)\n";
            return 1;
        }
    } catch (const base::Error& e) {
        out.flush();
        err << "wmfdump: " << e.message() << "\n";
        return 1;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("wmfdump");
}
