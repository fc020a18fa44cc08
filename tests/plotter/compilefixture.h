/*
 * Builds a compiler test in a throw-away folder. The constructor writes a keyword file of three
 * words and an empty format; writeFormat replaces the format. compile writes the data text to
 * log.dat, compiles it into log.knv through NewPlotObject and CompileLog, and lists the output
 * with listKnv. Tests change settings or the format before calling compile, because compile hands
 * both to the compiler only at that point. listKnv reads each record as a 16-bit code and a 16-bit
 * length followed by that many body bytes, and only filters the resulting lines by prefix.
 */
#pragma once
// A throw-away program folder for compiler tests: keyword file, format file
// and data file written in code, a compile into a .knv, and a compact
// listing of the records it wrote (one line per record, %g numbers).

#include "../designfile/designfixture.h"

#include "plotter/compiledlog/gd_object.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/compiledlog/knvcodes.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiler/makeplot.h"

#include "base/byteio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace testfix {

// Ten significant digits in %g style, so 2.5 prints as "2.5" and 1e-12 as "1e-12", without
// trailing zeros.
inline QString g(double v)
{
    return QString::number(v, 'g', 10);
}

// One line per record of a compiled log.
inline QStringList listKnv(const QByteArray& data)
{
    using namespace plot;
    QStringList out;
    base::ByteReader r(data);
    // Fewer than four bytes cannot hold a code and a length, so a trailing partial header ends the
    // listing.
    while (r.remaining() >= 4) {
        const std::uint16_t code = r.u16();
        const std::uint16_t len = r.u16();
        // The body gets its own reader, so a field reader that uses fewer than len bytes leaves
        // the outer reader at the next record.
        const QByteArray body = r.bytes(len);
        base::ByteReader b(body);
        QString line;
        switch (code) {
        case KnvHeader: {
            auto h = base::readFields<knv::Header>(b);
            line = QStringLiteral("Header %1 %2 %3 %4 %5 %6").arg(g(h.Xmin), g(h.Xmax), g(h.Ymin), g(h.Ymax), g(h.Zmin), g(h.Zmax));
            break;
        }
        // The colour is printed as six zero-padded lowercase hex digits, e.g. 0x00FF00 reads
        // "00ff00".
        case KnvPenColor: line = QStringLiteral("PenColor %1").arg(base::readFields<knv::PenColor>(b).color, 6, 16, QLatin1Char('0')); break;
        case KnvPenStyle: line = QStringLiteral("PenStyle %1").arg(base::readFields<knv::PenStyle>(b).style); break;
        case KnvPenWidth: line = QStringLiteral("PenWidth %1").arg(base::readFields<knv::PenWidth>(b).width); break;
        case KnvLine: {
            auto l = base::readFields<knv::Line>(b);
            line = QStringLiteral("Line %1 %2 %3 %4").arg(g(l.x1), g(l.y1), g(l.x2), g(l.y2));
            break;
        }
        case KnvBox: {
            auto l = base::readFields<knv::Box>(b);
            line = QStringLiteral("Box %1 %2 %3 %4").arg(g(l.x1), g(l.y1), g(l.x2), g(l.y2));
            break;
        }
        case KnvFont: {
            auto f = base::readFields<knv::Font>(b);
            line = QStringLiteral("Font %1 %2 %3").arg(QString::fromLatin1(f.name)).arg(f.pointSize).arg(f.style);
            break;
        }
        case KnvRotatedText: {
            auto t = base::readFields<knv::RotatedText>(b);
            line = QStringLiteral("RotatedText %1 %2 size %3 angle %4 mode %5 \"%6\"")
                       .arg(g(t.x), g(t.y), g(t.textSize)).arg(t.angle).arg(t.mode).arg(QString::fromLatin1(t.text));
            break;
        }
        case KnvHeaderLine: {
            auto l = base::readFields<knv::HeaderLine>(b);
            line = QStringLiteral("HeaderLine %1 %2 %3 %4 band %5").arg(g(l.x1), g(l.y1), g(l.x2), g(l.y2)).arg(l.band);
            break;
        }
        case KnvHeaderText: {
            auto t = base::readFields<knv::HeaderText>(b);
            line = QStringLiteral("HeaderText %1 %2 size %3 angle %4 \"%5\" band %6")
                       .arg(g(t.x), g(t.y)).arg(t.pointSize).arg(t.angle).arg(QString::fromLatin1(t.text)).arg(t.band);
            break;
        }
        case KnvPicture: {
            auto p = base::readFields<knv::Picture>(b);
            // The picture's image bytes follow the record in the outer stream, outside its
            // declared length. A 16-bit value is read and dropped, then a 32-bit byte count, and
            // those bytes are skipped so the next record is read at the right place.
            r.u16();
            const std::uint32_t n = r.u32();
            r.skip(n);
            line = QStringLiteral("Picture %1 %2 %3 %4 kind %5 band %6 bytes %7")
                       .arg(g(p.x1), g(p.y1), g(p.x2), g(p.y2)).arg(p.kind).arg(p.band).arg(n);
            break;
        }
        case KnvHeaderSymbol: {
            auto s = base::readFields<knv::HeaderSymbol>(b);
            line = QStringLiteral("HeaderSymbol %1 at %2 %3 size %4 %5 band %6")
                       .arg(s.symbol).arg(g(s.x), g(s.y), g(s.xSize), g(s.ySize)).arg(s.band);
            break;
        }
        case KnvHeaderPattern: {
            auto p = base::readFields<knv::HeaderPattern>(b);
            line = QStringLiteral("HeaderPattern %1 frame %2 %3 %4 %5 %6 density %7 %8 band %9")
                       .arg(p.pattern).arg(p.frame).arg(g(p.x1), g(p.y1), g(p.x2), g(p.y2), g(p.xDensity), g(p.yDensity)).arg(p.band);
            break;
        }
        // Codes without their own case are still listed by code and length, so no record drops out
        // of the listing.
        default: line = QStringLiteral("Record %1 length %2").arg(code).arg(len); break;
        }
        out << line;
    }
    return out;
}

// Only the records whose listing starts with prefix.
inline QStringList only(const QStringList& records, const QString& prefix)
{
    QStringList out;
    for (const QString& r : records)
        if (r.startsWith(prefix))
            out << r;
    return out;
}

struct CompileRun {
    // Starts as the start value given to compile, which CompileLog then updates.
    plot::CompileResult result;
    QStringList records;  // empty when the compile failed
};

class CompileFixture {
public:
    CompileFixture()
    {
        // The default settings are rooted at the temporary folder. The folder that holds the
        // format file is created here, because the defaults may place it below dir.
        settings = plot::DefaultLogEdSettings(dir.path());
        QDir().mkpath(QFileInfo(settings.formatFile).absolutePath());
        // Keyword file used when a test writes none of its own; a test that needs other keywords
        // overwrites it.
        std::vector<plot::TKeyRec> keys(3);
        keys[0].keyword = QStringLiteral("SANDSTONE");
        keys[1].keyword = QStringLiteral("SHALE");
        keys[2].keyword = QStringLiteral("LIMESTONE");
        plot::writeKeyFile(settings.keywordFile, keys);
        // An empty format, so compile works even when a test never calls writeFormat.
        writeFormat(designfile::DesignFile{});
    }

    void writeFormat(const designfile::DesignFile& d) { designfile::writeDesignFile(settings.formatFile, d); }

    QString writeData(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("log.dat"));
        QFile f(path);
        // Truncated on each call, so data from an earlier compile never remains in log.dat.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }

    // useFileDepths is passed straight to CompileLog; start seeds the result that CompileLog fills
    // in.
    CompileRun compile(const QByteArray& data, bool useFileDepths = false, plot::CompileResult start = {})
    {
        CompileRun run;
        run.result = start;
        const QString out = dir.filePath(QStringLiteral("log.knv"));
        {
            // The inner scope destroys the plot object before log.knv is opened for reading. On a
            // failed compile the function returns without Finish or Close, and records stay empty.
            std::unique_ptr<plot::gd_object> log;
            plot::NewPlotObject(log, {}, out, true, settings);
            plot::CompileLog(*log, settings, writeData(data), nullptr, useFileDepths, run.result);
            if (!run.result.ok())
                return run;
            log->Finish();
            log->Close();
        }
        QFile f(out);
        f.open(QIODevice::ReadOnly);
        run.records = listKnv(f.readAll());
        return run;
    }

    // Removed with the fixture, together with every file written into it.
    QTemporaryDir dir;
    plot::TLogEdSettings settings;
};

}  // namespace testfix
