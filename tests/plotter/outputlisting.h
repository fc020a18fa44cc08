#pragma once
// Hashes of every output of three logs: the shipped sample, the log with one
// block of every kind and a generated 100,000-row log. For each: the
// compiled log, every page image as the plot window draws it, the metafile
// export in its four modes and the print to PDF (without its dates and
// document ids). One line per output; a failure is a line too.

#include "biglog.h"
#include "everyblock.h"

#include "plotter/render/compilelogfile.h"
#include "plotter/render/logmf_object.h"
#include "plotter/render/plotview.h"

#include "base/error.h"

#include <QCryptographicHash>
#include <QHashSeed>
#include <QRegularExpression>
#include <QStringList>

namespace testfix {

inline QString outputHash(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(24));
}

// A file with the name of the folder it was made in masked: a compiled log
// keeps the bitmap names of the every-block log, which lie in that folder.
inline QString outputFileHash(const QString& path, const QString& work)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    const QByteArray folder = work.toLocal8Bit();
    return outputHash(f.readAll().replace(folder, QByteArray(folder.size(), '@')));
}

inline QString outputPdfHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    QString text = QString::fromLatin1(f.readAll());
    text.replace(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")), QStringLiteral("D:date"));
    text.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT[0-9:.+\\-Z]+")), QStringLiteral("date"));
    text.replace(QRegularExpression(QStringLiteral("uuid:[0-9a-fA-F\\-]+")), QStringLiteral("uuid"));
    text.replace(QRegularExpression(QStringLiteral("/ID\\s*\\[\\s*<[0-9a-fA-F]*>\\s*<[0-9a-fA-F]*>\\s*\\]")),
                 QStringLiteral("/ID"));
    return outputHash(text.toLatin1());
}

inline QString outputImageHash(const QImage& image)
{
    return outputHash(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
}

// Compiles as the command-line tool does: texts measured at 96 pixels per
// inch, the settings' top and bottom depth plotted.
inline QString compileForListing(const plot::TLogEdSettings& settings, const QString& data, const QString& knv)
{
    plot::CompileResult result;
    plot::CompileLogFile(settings, data, knv, 96, result);
    return result.ok() ? QString() : result.text();
}

inline QStringList outputsOf(const QString& name, const QString& knv, float scale, const QString& work)
{
    QStringList out;
    out << name + QStringLiteral(" knv ") + outputFileHash(knv, work);
    plot::TLogEdSettings settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    settings.scale = scale;
    plot::PlotView view(settings, 96);
    if (view.checkPageSetup(plot::defaultPrinterPage()) != plot::PageSetupResult::Ready || !view.openLog(knv)) {
        out << name + QStringLiteral(" cannot be opened");
        return out;
    }
    for (int i = 0; i <= view.lastPage(); ++i) {
        view.goToPage(i);
        out << name + QStringLiteral(" page %1 ").arg(i + 1) + outputImageHash(view.pageImage());
    }
    using M = plot::MetafileExportMode;
    const std::pair<const char*, M> modes[] = {{"page", M::PageWithHeader},
                                               {"page-noheader", M::PageWithoutHeader},
                                               {"log", M::LogWithFirstHeader},
                                               {"log-noheader", M::LogWithoutHeaders}};
    for (const auto& [mode, m] : modes) {
        for (int page : {0, view.lastPage()}) {
            if (page > 0 && (m == M::LogWithFirstHeader || m == M::LogWithoutHeaders))
                continue;
            plot::MetafileExportRequest request;
            request.sourceFile = knv;
            request.targetFile = work + QStringLiteral("/out.wmf");
            request.mode = m;
            request.page = page;
            request.lastPageIndex = view.lastPage();
            QString line = name + QStringLiteral(" wmf %1 %2 ").arg(QLatin1String(mode)).arg(page + 1);
            try {
                plot::ExportLogMetafile(request, settings);
                line += outputFileHash(request.targetFile, work);
            } catch (const base::Error& e) {
                line += QStringLiteral("error ") + e.message();
            }
            out << line;
        }
    }
    const QString pdf = work + QStringLiteral("/out.pdf");
    view.printToPdf(pdf, 0, view.lastPage(), 1);
    out << name + QStringLiteral(" pdf ") + outputPdfHash(pdf);
    return out;
}

// work: an empty folder of the caller's. Qt's hashes are seeded the same
// way meanwhile: the PDF writer orders the fonts it embeds by them.
inline QStringList outputListing(const QString& work)
{
    QHashSeed::setDeterministicGlobalSeed();
    QStringList listing;
    {
        // The depths of the sample's setup line.
        plot::TLogEdSettings settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
        settings.topDepth = 0;
        settings.bottomDepth = -500;
        const QString knv = work + QStringLiteral("/Sample1.knv");
        const QString error = compileForListing(settings, QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), knv);
        listing << (error.isEmpty() ? outputsOf(QStringLiteral("sample"), knv, settings.scale, work)
                                    : QStringList{QStringLiteral("sample error ") + error});
    }
    {
        const QString dir = work + QStringLiteral("/every");
        QDir().mkpath(dir);
        plot::TLogEdSettings settings = plot::DefaultLogEdSettings(dir);
        QDir().mkpath(QFileInfo(settings.formatFile).absolutePath());
        settings.acceptReversedIntervals = true;
        designfile::writeDesignFile(settings.formatFile, everyBlockFormat());
        plot::writeKeyFile(settings.keywordFile, everyBlockKeywords());
        settings.topDepth = 0;
        settings.bottomDepth = -500;
        const QString data = dir + QStringLiteral("/every.dat");
        QFile f(data);
        if (f.open(QIODevice::WriteOnly))
            f.write(everyBlockData(dir));
        f.close();
        const QString knv = dir + QStringLiteral("/every.knv");
        const QString error = compileForListing(settings, data, knv);
        listing << (error.isEmpty() ? outputsOf(QStringLiteral("every-block"), knv, settings.scale, dir)
                                    : QStringList{QStringLiteral("every-block error ") + error});
    }
    {
        const QString dir = work + QStringLiteral("/big");
        QDir().mkpath(dir);
        plot::TLogEdSettings settings = plot::DefaultLogEdSettings(dir);
        QDir().mkpath(QFileInfo(settings.formatFile).absolutePath());
        designfile::writeDesignFile(settings.formatFile, bigLogFormat());
        std::vector<plot::TKeyRec> keys(3);
        keys[0].keyword = QStringLiteral("SANDSTONE");
        keys[1].keyword = QStringLiteral("SHALE");
        keys[2].keyword = QStringLiteral("LIMESTONE");
        plot::writeKeyFile(settings.keywordFile, keys);
        settings.topDepth = 0;
        settings.bottomDepth = float(BigLogBottom);
        const QString data = dir + QStringLiteral("/big.dat");
        QFile f(data);
        if (f.open(QIODevice::WriteOnly))
            f.write(bigLogData(100000));
        f.close();
        const QString knv = dir + QStringLiteral("/big.knv");
        const QString error = compileForListing(settings, data, knv);
        listing << (error.isEmpty() ? outputsOf(QStringLiteral("rows-100000"), knv, settings.scale, dir)
                                    : QStringList{QStringLiteral("rows-100000 error ") + error});
    }
    QHashSeed::resetRandomGlobalSeed();
    return listing;
}

}  // namespace testfix
