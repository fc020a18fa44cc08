#include "plotter/batch/compilebatchitem.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "plotter/batch/batchoutput.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/compiledlog/logbitmaps.h"
#include "plotter/compiledlog/savedindex.h"
#include "plotter/compiler/databitmaps.h"
#include "plotter/render/compilelogfile.h"
#include "plotter/datafile/filetext.h"
#include "plotter/datafile/logedsettings.h"
#include "platform/filenames.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFileInfo>


namespace plot {

namespace {

class RestoreCurrentDir {
public:
    RestoreCurrentDir() : m_dir(QDir::currentPath()) {}
    ~RestoreCurrentDir() { QDir::setCurrent(m_dir); }
    RestoreCurrentDir(const RestoreCurrentDir&) = delete;
    RestoreCurrentDir& operator=(const RestoreCurrentDir&) = delete;

private:
    QString m_dir;
};

QString copyFailure(int result, const QString& target)
{
    switch (result) {
    case kit::CopyNoSpace: return QStringLiteral("Not enough free space for [%1].").arg(target);
    case kit::CopyAccessDenied: return QStringLiteral("Unable to create [%1].").arg(target);
    default: return QStringLiteral("Unable to write [%1].").arg(target);
    }
}

}  // namespace

std::vector<kit::NamedFile> BatchRunInputs(const std::vector<TBatchObj>& items, const TLogEdSettings& settings,
                                           const QString& listFile)
{
    std::vector<kit::NamedFile> inputs = {{QStringLiteral("the batch list"), listFile},
                                          {QStringLiteral("the keyword file"), settings.keywordFile},
                                          {QStringLiteral("the pattern library"), settings.patternLibrary},
                                          {QStringLiteral("the symbol library"), settings.symbolLibrary}};
    // The program's own settings and shipped files are read by every run.
    for (kit::NamedFile& own : kit::ProgramFolderInputs())
        inputs.push_back(std::move(own));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString n = QString::number(i + 1);
        inputs.push_back({QStringLiteral("the data file of item ") + n, items[i].dataFile});
        inputs.push_back({QStringLiteral("the format file of item ") + n, items[i].formatFile});
        // Named in the data file, so known before the first item writes:
        // an earlier item's output must not take a later item's bitmap.
        for (kit::NamedFile& bitmap : DataFileBitmapInputs(items[i].dataFile, QStringLiteral("a bitmap of item ") + n))
            inputs.push_back(std::move(bitmap));
    }
    return inputs;
}

bool CompileBatchItem(const TBatchObj& item, int number, QStringList& log, TLogEdSettings& settings,
                      BatchOutput& output, int measurePpi, BatchRunClaims& claims)
{
    settings.topDepth = item.topDepth;
    settings.bottomDepth = item.bottomDepth;
    settings.scale = item.scale;
    settings.headerOnEveryPage = item.headerOnEveryPage;
    settings.formatFile = item.formatFile;

    auto thrown = [&](const QString& text) {
        log << QStringLiteral("%1 - Error: %2; File: %3").arg(number).arg(text, item.dataFile);
        return false;
    };
    // The item's own files are checked with the run's: an output over the
    // data file, the list or the keyword file would destroy it, and a PDF
    // named as the output would replace the compiled log just put there.
    // The batch log comes first: it is the run's, and the caller keeps it
    // off the inputs.
    std::vector<kit::NamedFile> outputs = {{QStringLiteral("the batch log"), claims.logFile}};
    if (!item.outputFile.isEmpty()) {
        outputs.push_back({QStringLiteral("the compiled log"), item.outputFile});
        outputs.push_back({QStringLiteral("the compiled log's index"), SavedIndexOutput(item.outputFile)});
    }
    for (const kit::NamedFile& printed : output.filesFor(item))
        outputs.push_back(printed);
    std::vector<kit::NamedFile> all = claims.inputs;
    all.push_back({QStringLiteral("the data file"), item.dataFile});
    all.push_back({QStringLiteral("the format file"), item.formatFile});
    if (const std::optional<QString> clash = kit::OutputClash(all, outputs, claims.outputs))
        return thrown(*clash);
    // The compile never writes over a file anyone else looks at: it goes to a
    // work file of this run's own folder (never the program folder, which an
    // installed program may not write to), which becomes the output only
    // when it is complete. The folder goes with the run, also when the run
    // is stopped by a signal half way.
    const QString work = kit::ClaimTempFileName(QStringLiteral("~Kbt"));
    kit::RemoveOnExit removeWork(work);
    kit::RemoveOnExit removeWorkIndex(SavedIndexFile(work));
    CompileResult result;
    std::vector<QByteArray> bitmapNames;
    try {
        const QFileInfo data(item.dataFile);
        if (!data.isFile())
            return thrown(QStringLiteral("The data file [%1] doesn't exist.").arg(item.dataFile));
        QDir::setCurrent(data.absolutePath());
        bitmapNames = CompileLogFile(settings, item.dataFile, work, measurePpi, result);
    } catch (const base::Error& e) {
        return thrown(e.message());
    }
    if (!result.ok()) {
        log << QStringLiteral("%1 - Error: %2; File: %3; Section: %4; Line number: %5")
                   .arg(number)
                   .arg(result.errorCode)
                   .arg(item.dataFile, result.section)
                   .arg(result.lineNumber);
        return false;
    }
    // The log names its bitmaps only now; they are read from the data
    // file's folder whenever the log is drawn, also after this run. The
    // compile has read them already, so they are the run's inputs even
    // when the item is refused for them.
    const std::vector<kit::NamedFile> bitmaps = BitmapInputs(
        BitmapNames(bitmapNames), QFileInfo(item.dataFile).absolutePath(), QStringLiteral("a bitmap of item %1").arg(number));
    claims.inputs.insert(claims.inputs.end(), bitmaps.begin(), bitmaps.end());
    if (const std::optional<QString> clash = kit::OutputClash(bitmaps, outputs))
        return thrown(*clash);
    for (std::size_t i = 1; i < outputs.size(); ++i)
        claims.outputs.push_back({outputs[i].option + QStringLiteral(" of item %1").arg(number), outputs[i].path});
    log << QStringLiteral("%1 - File [%2] successfully compiled.").arg(number).arg(item.dataFile);
    try {
        if (!item.outputFile.isEmpty()) {
            int copied = kit::CopyOk;
            kit::CopyFileTo(work, item.outputFile, copied);
            if (copied != kit::CopyOk)
                throw base::Error(copyFailure(copied, item.outputFile));
        }
        output.finish(item, work, settings);
    } catch (const base::Error& e) {
        return thrown(e.message());
    }
    return true;
}

int RunBatchItems(const std::vector<TBatchObj>& items, QStringList& log, TLogEdSettings& settings,
                  BatchOutput& output, int measurePpi, const BatchRunFiles& files, BatchRunClaims* claimed)
{
    RestoreCurrentDir restoreDir;
    const int count = int(items.size());
    kit::WriteStatusLine(QStringLiteral("Processing %1 files...").arg(count));
    kit::ShowProgress(0);
    int failed = 0;
    // Each item changes the current folder: relative names are fixed first.
    std::vector<TBatchObj> fixed = items;
    for (TBatchObj& item : fixed) {
        item.dataFile = platform::absoluteFileName(item.dataFile);
        item.formatFile = platform::absoluteFileName(item.formatFile);
        item.outputFile = platform::absoluteFileName(item.outputFile);
    }
    BatchRunClaims claims;
    claims.inputs = BatchRunInputs(fixed, settings, platform::absoluteFileName(files.listFile));
    claims.logFile = platform::absoluteFileName(files.logFile);
    for (int i = 0; i < count; ++i) {
        const TBatchObj& item = fixed[size_t(i)];
        kit::WriteStatusLine(QStringLiteral("Processing #%1: %2").arg(i + 1).arg(item.dataFile));
        if (!CompileBatchItem(item, i + 1, log, settings, output, measurePpi, claims))
            ++failed;
        kit::WriteStatusLine(QStringLiteral("Done processing #%1").arg(i + 1));
        kit::ShowProgress(double(i + 1) / count);
    }
    if (claimed)
        *claimed = std::move(claims);
    return failed;
}

QStringList BatchLogStart()
{
    return {QStringLiteral("Batch Log"), QStringLiteral("---------")};
}

QString BatchLogPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Batchlog.txt"));
}

void SaveBatchLog(const QString& fileName, const QStringList& log)
{
    platform::OutputFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw base::IoError(base::IoError::AccessDenied, fileName,
                           QStringLiteral("Unable to create the batch log [%1].").arg(fileName));
    const QByteArray bytes = toFileText(log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw base::IoError(base::IoError::WriteFailed, fileName,
                           QStringLiteral("Unable to write the batch log [%1].").arg(fileName));
}

}  // namespace plot
