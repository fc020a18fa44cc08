// kernav-compile: compiles a log data file with a format file into a
// compiled log, without a window.
//
//   kernav-compile --data D.dat --format F.wdf [--keys K.key] [--patterns P]
//                  [--symbols S] [--scale N] [--top T] [--bottom B] --out O.knv
//                  [--page N --png OUT.png] [--all-pages PREFIX]
//                  [--wmf OUT.wmf --wmf-mode page|page-noheader|log|log-noheader [--page N]]
//                  [--bmp OUT.bmp [--bits N]] [--jpeg OUT.jpg [--quality Q] [--gray]]
//                  [--pdf OUT.pdf]
//   kernav-compile --open LOG.knv [--scale N] [--patterns P] [--symbols S]
//                  [--page N --png OUT.png] [--all-pages PREFIX] [--wmf ...] [--bmp ...]
//                  [--jpeg ...] [--pdf OUT.pdf]
//   kernav-compile --batch LIST.btc [--log FILE] [--keys K.key] [--patterns P] [--symbols S]
//
// Without --top or --bottom the depths of the data file's SETUP line are
// plotted, as the editor's compile and the batch list do.
//
// --batch compiles every item of a batch list as the Log menu's batch run
// does; items marked for printing are printed to PDF files beside their
// outputs (beside the data file when the compiled log is not kept). The
// batch log goes to FILE, or "Batchlog.txt" in the program folder. The exit
// status is 1 when any item failed.
//
// --png draws page N (from 1) and --all-pages draws every page as
// PREFIX1.png, PREFIX2.png ... at 96 pixels per inch, as the plot window
// shows them. --wmf exports page N (page modes) or the whole log (log
// modes) as a metafile, as the plot window's metafile export does.
//
// --open takes an existing compiled log in place of --data and --format, as
// the plot window's Open does, and draws or exports it with the same page
// and export options, without compiling. The log does not record the scale
// it was compiled at, and its pages are laid out at --scale (50 unless
// given), as the plot window lays them out at the settings' scale: give
// --open the --scale of the compile.
//
// --bmp and --jpeg export page N (from 1) as the plot window's bitmap and
// JPEG exports do (bits 1, 4, 8, 16, 24 or 32, 4 unless given; quality 1 to
// 100, 80 unless given; --gray for one component); --pdf prints every page
// as the plot window prints where there is no printer.
//
// Whatever else is not given comes from the plotting settings' defaults
// (files in the program folder, scale 50). The data file's folder becomes
// the current folder, as when Kernav98 opens a data file, so that relative
// bitmap names in BITMAP: blocks are found beside the data file; the other
// paths given are taken from the folder the tool was started in. Questions the compile
// asks are answered Abort/Cancel; messages go to standard error. On failure
// it prints the error code, its text, the line, section, row and column and
// exits with status 1; bad arguments exit with status 2, and so do an
// output that names an input or another output and a file name that is not
// UTF-8, before anything is written. The bitmaps of the log's BITMAP: blocks
// are inputs too (every drawing of the log reads them), and the page files
// of --all-pages are outputs.

#include "plotter/batch/batchoutput.h"
#include "plotter/batch/compilebatchitem.h"
#include "plotter/batch/datafiledepths.h"
#include "plotter/batch/tbatchrec.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "plotter/compiledlog/logbitmaps.h"
#include "plotter/compiledlog/savedindex.h"
#include "plotter/datafile/dialogrules.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/logmf_object.h"
#include "plotter/render/pagegeometry.h"
#include "plotter/render/plotview.h"

#include <QImage>
#include <QImageWriter>
#include "plotter/render/compilelogfile.h"

#include "base/error.h"
#include "platform/commandline.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/savefile.h"
#include "platform/scriptedprompter.h"
#include "platform/vectorstate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <new>

namespace {

void usage(std::FILE* to = stderr)
{
    std::fprintf(to,
                 "usage: kernav-compile --data D.dat --format F.wdf [--keys K.key] [--patterns P] [--symbols S]\n"
                 "                      [--scale N] [--top T] [--bottom B] --out O.knv\n"
                 "                      [--page N --png OUT.png] [--all-pages PREFIX]\n"
                 "                      [--wmf OUT.wmf --wmf-mode page|page-noheader|log|log-noheader]\n"
                 "                      [--bmp OUT.bmp [--bits N]] [--jpeg OUT.jpg [--quality Q] [--gray]]\n"
                 "                      [--pdf OUT.pdf]\n"
                 "       kernav-compile --open LOG.knv [--scale N] [--patterns P] [--symbols S] [--page N]\n"
                 "                      [--png OUT.png] [--all-pages PREFIX] [--wmf OUT.wmf --wmf-mode M]\n"
                 "                      [--bmp OUT.bmp [--bits N]] [--jpeg OUT.jpg [--quality Q] [--gray]] [--pdf OUT.pdf]\n"
                 "       kernav-compile --batch LIST.btc [--log FILE] [--keys K.key] [--patterns P] [--symbols S]\n"
                 "Without --top/--bottom the data file's SETUP depths are plotted.\n"
                 "A compiled log does not record the scale it was compiled at: --open lays it out at\n"
                 "--scale, 50 unless given, so give --open the --scale the log was compiled with.\n");
}

// Qt's own start-up notes (platform plugin, runtime folders) are no
// business of a command-line user; real failures still get through.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool number(const QString& text, float& out)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (ok)
        out = float(v);
    return ok;
}

void printMessages(const platform::ScriptedPrompter& p)
{
    for (const auto& m : p.messages()) {
        QString text = m.text;
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
}

// Refuses, before anything is written, an output that names an input or
// another output: writing over an input destroys it, and a failed compile
// removes its output. Outputs checked before are claimed.
bool refuseClashes(const std::vector<kit::NamedFile>& inputs, const std::vector<kit::NamedFile>& outputs,
                   const std::vector<kit::NamedFile>& claimed = {})
{
    const auto clash = kit::OutputClash(inputs, outputs, claimed);
    if (clash)
        std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(*clash));
    return bool(clash);
}

// The options that take a file name (--all-pages: the first part of one).
QString fileOption(const QStringList& args, int index)
{
    static const QStringList options = {
        QStringLiteral("--data"), QStringLiteral("--format"), QStringLiteral("--keys"), QStringLiteral("--patterns"),
        QStringLiteral("--symbols"), QStringLiteral("--batch"), QStringLiteral("--log"), QStringLiteral("--out"),
        QStringLiteral("--open"), QStringLiteral("--png"), QStringLiteral("--all-pages"), QStringLiteral("--wmf"),
        QStringLiteral("--bmp"), QStringLiteral("--jpeg"), QStringLiteral("--pdf")};
    return index > 0 && options.contains(args[index - 1]) ? args[index - 1] : QString();
}

// The page files --all-pages makes for a log of pageCount pages, each
// against the run's inputs and its other outputs. They differ from each
// other by their numbers, so they are not compared among themselves.
bool refusePageClashes(const QString& prefix, int pageCount, const std::vector<kit::NamedFile>& inputs,
                       const std::vector<kit::NamedFile>& outputs)
{
    if (prefix.isEmpty())
        return false;
    for (int i = 1; i <= pageCount; ++i)
        if (refuseClashes(inputs, {{QStringLiteral("--all-pages"), prefix + QString::number(i) + QStringLiteral(".png")}},
                          outputs))
            return true;
    return false;
}

// A page image as the bytes of a PNG file.
QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        throw base::Error(QStringLiteral("Cannot encode a page: %1").arg(writer.errorString()));
    return bytes;
}

}  // namespace

// Opens the compiled log in a view on the default page (Letter less its
// printer margins, 8 x 10.5 inches) at the screen's 96 pixels per inch, as
// the plot window shows it.
bool openView(plot::PlotView& view, const platform::ScriptedPrompter& prompter, const QString& knv)
{
    if (view.checkPageSetup(plot::defaultPrinterPage()) == plot::PageSetupResult::Ready && view.openLog(knv))
        return true;
    printMessages(prompter);
    std::fprintf(stderr, "kernav-compile: cannot show %s\n", qPrintable(knv));
    return false;
}

// Draws pages of the compiled log as the plot window shows them. Every
// page of --all-pages is drawn before any file is written, so that a page
// that cannot be read leaves no pages behind.
int renderPages(plot::PlotView& view, const QString& png, int page, const QString& prefix)
{
    auto drawPage = [&](int index) -> const QImage& {
        // Opening the log drew its first page; the image shown is the page.
        if (index != view.currentPage())
            view.goToPage(index);
        return view.pageImage();
    };
    if (!png.isEmpty()) {
        if (page - 1 > view.lastPage()) {
            std::fprintf(stderr, "kernav-compile: page %d of %d does not exist\n", page, view.lastPage() + 1);
            return 1;
        }
        platform::saveImage(png, drawPage(page - 1), "PNG");
    }
    if (!prefix.isEmpty()) {
        std::vector<QByteArray> pages;
        for (int i = 0; i <= view.lastPage(); ++i)
            pages.push_back(encodePng(drawPage(i)));
        for (int i = 0; i <= view.lastPage(); ++i)
            platform::saveFile(prefix + QString::number(i + 1) + QStringLiteral(".png"), pages[std::size_t(i)]);
    }
    return 0;
}

// Exports page N (from 1) or the whole log as a metafile through the plot
// window's export, on the view's page at its pixels per inch, from the log
// the view holds open.
int exportMetafile(const plot::TLogEdSettings& settings, const plot::PlotView& view, const QString& wmf,
                   plot::MetafileExportMode mode, int page)
{
    if (page - 1 > view.lastPage()) {
        std::fprintf(stderr, "kernav-compile: page %d of %d does not exist\n", page, view.lastPage() + 1);
        return 1;
    }
    plot::MetafileExportRequest request;
    request.sourceFile = view.outputFile();
    request.shown = view.renderer();
    request.targetFile = wmf;
    request.mode = mode;
    request.page = page - 1;
    request.lastPageIndex = view.lastPage();
    request.pageWidthInches = view.pageWidthInches();
    request.pageHeightInches = view.pageHeightInches();
    request.screenPpi = view.screenPpi();
    plot::ExportLogMetafile(request, settings);
    if (!QFileInfo::exists(wmf))
        return 1;
    return 0;
}

bool metafileMode(const QString& text, plot::MetafileExportMode& mode)
{
    using M = plot::MetafileExportMode;
    static const std::pair<const char*, M> names[] = {
        {"page", M::PageWithHeader}, {"page-noheader", M::PageWithoutHeader},
        {"log", M::LogWithFirstHeader}, {"log-noheader", M::LogWithoutHeaders}};
    for (const auto& [name, m] : names)
        if (text == QLatin1String(name)) {
            mode = m;
            return true;
        }
    return false;
}

// The page exports and the print to PDF, through the plot window's own code.
struct PageExports {
    QString bmp;
    int bits = 4;
    QString jpeg;
    int quality = 80;
    bool gray = false;
    QString pdf;
    bool any() const { return !bmp.isEmpty() || !jpeg.isEmpty() || !pdf.isEmpty(); }
};

// The page images and exports asked for, after the outputs given.
std::vector<kit::NamedFile> withPageOutputs(std::vector<kit::NamedFile> outputs, const QString& pngFile,
                                            const QString& wmfFile, const PageExports& exports)
{
    outputs.insert(outputs.end(), {{QStringLiteral("--png"), pngFile},
                                   {QStringLiteral("--wmf"), wmfFile},
                                   {QStringLiteral("--bmp"), exports.bmp},
                                   {QStringLiteral("--jpeg"), exports.jpeg},
                                   {QStringLiteral("--pdf"), exports.pdf}});
    return outputs;
}

// The files a compile reads, as named on the command line.
std::vector<kit::NamedFile> compileInputs(const QString& dataFile, const plot::TLogEdSettings& settings)
{
    std::vector<kit::NamedFile> inputs = {{QStringLiteral("--data"), dataFile},
                                          {QStringLiteral("--format"), settings.formatFile},
                                          {QStringLiteral("--keys"), settings.keywordFile},
                                          {QStringLiteral("--patterns"), settings.patternLibrary},
                                          {QStringLiteral("--symbols"), settings.symbolLibrary}};
    for (kit::NamedFile& own : kit::ProgramFolderInputs())
        inputs.push_back(std::move(own));
    return inputs;
}

// The files a compile writes: the log, its page index while the run may
// write or remove it, and the pages and exports asked for.
std::vector<kit::NamedFile> compileOutputs(const QString& outFile, const QString& pngFile, const QString& wmfFile,
                                           const PageExports& exports)
{
    return withPageOutputs({{QStringLiteral("--out"), outFile}, {QStringLiteral("--out"), plot::SavedIndexOutput(outFile)}},
                           pngFile, wmfFile, exports);
}

int exportPages(plot::PlotView& view, int page, const PageExports& x)
{
    if ((!x.bmp.isEmpty() || !x.jpeg.isEmpty()) && page - 1 > view.lastPage()) {
        std::fprintf(stderr, "kernav-compile: page %d of %d does not exist\n", page, view.lastPage() + 1);
        return 1;
    }
    if (page - 1 != view.currentPage() && (!x.bmp.isEmpty() || !x.jpeg.isEmpty()))
        view.goToPage(page - 1);
    if (!x.bmp.isEmpty())
        view.exportBitmap(x.bmp, x.bits);
    if (!x.jpeg.isEmpty())
        view.exportJpeg(x.jpeg, x.quality, x.gray);
    if (!x.pdf.isEmpty())
        view.printToPdf(x.pdf, 0, view.lastPage(), 1);
    return 0;
}

// The page options and exports of one run, all from the one compiled log
// opened here: a log put in its place or emptied meanwhile changes none of
// them, and a page that can no longer be read fails the run. The page
// count is printed when everything was made. The files of --all-pages are
// named only once the pages are counted: they are checked against the
// run's inputs and its other outputs before any page or export is written.
int showPages(const plot::TLogEdSettings& settings, const QString& knv, int page, const QString& png,
              const QString& prefix, const QString& wmf, plot::MetafileExportMode wmfMode, const PageExports& exports,
              const std::vector<kit::NamedFile>& inputs, const std::vector<kit::NamedFile>& outputs)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    plot::PlotView view(settings, 96);
    int rc = 0;
    // Opening draws the first page: a log cut short or damaged fails there
    // as it fails on any later page.
    try {
        if (!openView(view, prompter, knv))
            return 1;
        if (refusePageClashes(prefix, view.lastPage() + 1, inputs, outputs))
            return 2;
        if (!png.isEmpty() || !prefix.isEmpty() || (wmf.isEmpty() && !exports.any()))
            rc = renderPages(view, png, page, prefix);
        if (rc == 0 && !wmf.isEmpty())
            rc = exportMetafile(settings, view, wmf, wmfMode, page);
        if (rc == 0 && exports.any())
            rc = exportPages(view, page, exports);
    } catch (const base::Error& e) {
        printMessages(prompter);
        std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(e.message()));
        return 1;
    }
    printMessages(prompter);
    if (rc == 0)
        std::printf("%d pages\n", view.lastPage() + 1);
    return rc;
}

// Compiles every item of the list; the batch log names each item.
int runBatch(plot::TLogEdSettings& settings, QString listFile, QString logFile)
{
    if (logFile.isEmpty())
        logFile = plot::BatchLogPath(QCoreApplication::applicationDirPath());
    if (refuseClashes({{QStringLiteral("--batch"), listFile},
                       {QStringLiteral("--keys"), settings.keywordFile},
                       {QStringLiteral("--patterns"), settings.patternLibrary},
                       {QStringLiteral("--symbols"), settings.symbolLibrary}},
                      {{QStringLiteral("--log"), logFile}}))
        return 2;
    // Each item is compiled in its data file's folder: the names given here
    // are taken from the folder the tool was started in, before that.
    const QDir startFolder = QDir::current();
    for (QString* path : {&listFile, &logFile, &settings.formatFile, &settings.keywordFile, &settings.patternLibrary,
                          &settings.symbolLibrary})
        if (!path->isEmpty())
            *path = startFolder.absoluteFilePath(*path);
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    try {
        const std::vector<plot::TBatchObj> items = plot::readBatchFile(listFile);
        // The items' own files are the run's inputs too, the bitmaps their
        // data files name among them (their names count from the folder the
        // tool was started in, the current one still).
        if (refuseClashes(plot::BatchRunInputs(items, settings, listFile), {{QStringLiteral("--log"), logFile}}))
            return 2;
        QStringList log = plot::BatchLogStart();
        plot::PdfBatchOutput output;
        plot::BatchRunClaims claims;
        const int failed = plot::RunBatchItems(items, log, settings, output, 96, {listFile, logFile}, &claims);
        // The bitmaps the items' logs draw are checked once more: a log of
        // such a name is not written (the item was refused for it).
        const auto logClash = kit::OutputClash(claims.inputs, {{QStringLiteral("--log"), logFile}});
        if (!logClash)
            plot::SaveBatchLog(logFile, log);
        printMessages(prompter);
        for (const QString& line : log.mid(2))
            std::fprintf(line.contains(QStringLiteral(" - Error: ")) ? stderr : stdout, "%s\n", qPrintable(line));
        if (logClash) {
            std::fprintf(stderr, "kernav-compile: %s; the batch log was not written\n", qPrintable(*logClash));
            std::printf("%d of %d items compiled\n", int(items.size()) - failed, int(items.size()));
            return 1;
        }
        std::printf("%d of %d items compiled; log in %s\n", int(items.size()) - failed, int(items.size()),
                    qPrintable(logFile));
        return failed == 0 ? 0 : 1;
    } catch (const base::Error& e) {
        printMessages(prompter);
        std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(e.message()));
        return 1;
    }
}

// The page and export options on a compiled log that exists already.
int showCompiledLog(plot::TLogEdSettings& settings, QString knv, int pageNumber, QString pngFile, QString pagesPrefix,
                    QString wmfFile, plot::MetafileExportMode wmfMode, PageExports exports)
{
    const QDir startFolder = QDir::current();
    for (QString* path : {&knv, &pngFile, &pagesPrefix, &wmfFile, &exports.bmp, &exports.jpeg, &exports.pdf,
                          &settings.patternLibrary, &settings.symbolLibrary})
        if (!path->isEmpty())
            *path = startFolder.absoluteFilePath(*path);
    // The bitmaps the log names are read whenever a page is drawn, from
    // beside the log. Opening a large log keeps its page index beside it,
    // which would go over an output of that name; something else at the
    // index's name is neither written nor removed, and stops nothing.
    std::vector<kit::NamedFile> inputs = {{QStringLiteral("--open"), knv},
                                          {QStringLiteral("--patterns"), settings.patternLibrary},
                                          {QStringLiteral("--symbols"), settings.symbolLibrary}};
    for (kit::NamedFile& bitmap :
         plot::LogBitmapInputs(knv, QFileInfo(knv).absolutePath(), QStringLiteral("a bitmap --open names")))
        inputs.push_back(std::move(bitmap));
    for (kit::NamedFile& own : kit::ProgramFolderInputs())
        inputs.push_back(std::move(own));
    const std::vector<kit::NamedFile> outputs =
        withPageOutputs({{QStringLiteral("--open (its page index)"), plot::SavedIndexOutput(knv)}}, pngFile, wmfFile,
                        exports);
    if (refuseClashes(inputs, outputs))
        return 2;
    if (!QFileInfo(knv).isFile()) {
        std::fprintf(stderr, "kernav-compile: %s does not exist\n", qPrintable(knv));
        return 1;
    }
    // Bitmap names in the log are found beside it, as beside the data file
    // it was compiled from.
    if (!QDir::setCurrent(QFileInfo(knv).absolutePath())) {
        std::fprintf(stderr, "kernav-compile: cannot open the folder of %s\n", qPrintable(knv));
        return 1;
    }
    return showPages(settings, knv, pageNumber, pngFile, pagesPrefix, wmfFile, wmfMode, exports, inputs, outputs);
}

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
    if (const auto refused = platform::refuseUnheldName(argc, argv, fileOption)) {
        std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(*refused));
        return 2;
    }
    platform::clearVectorUpperState();
    kit::SetProgramDirs();

    const QString programDir = QCoreApplication::applicationDirPath();
    plot::TLogEdSettings settings = plot::DefaultLogEdSettings(programDir);
    QString dataFile, outFile, pngFile, pagesPrefix, wmfFile, batchFile, logFile, openFile;
    bool topGiven = false, bottomGiven = false;
    plot::MetafileExportMode wmfMode = plot::MetafileExportMode::PageWithHeader;
    int pageNumber = 1;
    PageExports exports;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--gray")) {
            exports.gray = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "kernav-compile: %s needs a value\n", qPrintable(a));
            usage();
            return 2;
        }
        const QString v = args[++i];
        bool ok = true;
        if (a == QLatin1String("--data"))
            dataFile = v;
        else if (a == QLatin1String("--format"))
            settings.formatFile = v;
        else if (a == QLatin1String("--keys"))
            settings.keywordFile = v;
        else if (a == QLatin1String("--patterns"))
            settings.patternLibrary = v;
        else if (a == QLatin1String("--symbols"))
            settings.symbolLibrary = v;
        else if (a == QLatin1String("--scale"))
            ok = number(v, settings.scale) && !plot::scaleProblem(settings.scale);
        else if (a == QLatin1String("--top"))
            ok = topGiven = number(v, settings.topDepth);
        else if (a == QLatin1String("--bottom"))
            ok = bottomGiven = number(v, settings.bottomDepth);
        else if (a == QLatin1String("--batch"))
            batchFile = v;
        else if (a == QLatin1String("--log"))
            logFile = v;
        else if (a == QLatin1String("--out"))
            outFile = v;
        else if (a == QLatin1String("--open"))
            openFile = v;
        else if (a == QLatin1String("--png"))
            pngFile = v;
        else if (a == QLatin1String("--all-pages"))
            pagesPrefix = v;
        else if (a == QLatin1String("--wmf"))
            wmfFile = v;
        else if (a == QLatin1String("--wmf-mode"))
            ok = metafileMode(v, wmfMode);
        else if (a == QLatin1String("--bmp"))
            exports.bmp = v;
        else if (a == QLatin1String("--bits"))
            ok = QList<int>{1, 4, 8, 16, 24, 32}.contains(exports.bits = v.toInt(&ok)) && ok;
        else if (a == QLatin1String("--jpeg"))
            exports.jpeg = v;
        else if (a == QLatin1String("--quality"))
            ok = (exports.quality = v.toInt(&ok)) >= 1 && exports.quality <= 100 && ok;
        else if (a == QLatin1String("--pdf"))
            exports.pdf = v;
        else if (a == QLatin1String("--page"))
            ok = (pageNumber = v.toInt(&ok)) >= 1 && ok;
        else {
            std::fprintf(stderr, "kernav-compile: unknown option %s\n", qPrintable(a));
            usage();
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "kernav-compile: bad value for %s: %s\n", qPrintable(a), qPrintable(v));
            return 2;
        }
    }
    if (!batchFile.isEmpty())
        return runBatch(settings, batchFile, logFile);
    if (!openFile.isEmpty()) {
        if (!dataFile.isEmpty() || !outFile.isEmpty()) {
            std::fprintf(stderr, "kernav-compile: --open takes no --data or --out\n");
            usage();
            return 2;
        }
        return showCompiledLog(settings, openFile, pageNumber, pngFile, pagesPrefix, wmfFile, wmfMode, exports);
    }
    if (dataFile.isEmpty() || outFile.isEmpty()) {
        usage();
        return 2;
    }
    // An output over an input would destroy the input: a failed compile
    // removes its output, and the exports overwrite theirs. The log's page
    // index counts only while the run may write or remove it.
    if (refuseClashes(compileInputs(dataFile, settings), compileOutputs(outFile, pngFile, wmfFile, exports)))
        return 2;
    if (!topGiven || !bottomGiven) {
        try {
            const plot::DataFileDepths depths = plot::ReadDataFileDepths(dataFile);
            for (const QString& w : depths.warnings)
                std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(w));
            if (!topGiven)
                settings.topDepth = depths.topDepth;
            if (!bottomGiven)
                settings.bottomDepth = depths.bottomDepth;
        } catch (const base::Error& e) {
            std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(e.message()));
            return 1;
        }
    }
    // A small scale is fine on its own; what it must not make is a log of
    // endless pages.
    if (const auto problem = plot::plotLengthProblem(settings.topDepth, settings.bottomDepth, settings.scale)) {
        std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(*problem));
        return 2;
    }
    const QDir startFolder = QDir::current();
    for (QString* path : {&dataFile, &outFile, &pngFile, &pagesPrefix, &wmfFile, &exports.bmp, &exports.jpeg,
                          &exports.pdf, &settings.formatFile, &settings.keywordFile, &settings.patternLibrary,
                          &settings.symbolLibrary})
        if (!path->isEmpty())
            *path = startFolder.absoluteFilePath(*path);  // keeps a prefix's trailing "/"
    if (!QDir::setCurrent(QFileInfo(dataFile).absolutePath())) {
        std::fprintf(stderr, "kernav-compile: cannot open the folder of %s\n", qPrintable(dataFile));
        return 1;
    }
    if (!QFileInfo::exists(settings.formatFile)) {
        std::fprintf(stderr, "error 12: %s\n", qPrintable(plot::compileErrorText(plot::ceFormatFileMissing)));
        return 1;
    }

    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    try {
        // The log is written once, beside --out, and takes its name only
        // when it is whole and the outputs are checked: the bitmaps the data
        // file names and the pages of --all-pages are known only once it is
        // compiled. A failed compile or a clash leaves a compiled log of
        // that name from an earlier run as it was.
        std::vector<kit::NamedFile> inputs = compileInputs(dataFile, settings);
        const std::vector<kit::NamedFile> outputs = compileOutputs(outFile, pngFile, wmfFile, exports);
        bool refused = false;
        plot::CompileResult result;
        // The pages below are drawn at 96 pixels per inch: measure there.
        plot::CompileLogFile(settings, dataFile, outFile, 96, result, {}, [&](const plot::gd_object& log) {
            // Every drawing of the log reads its bitmaps again, from the
            // data file's folder (the current one).
            const std::vector<kit::NamedFile> bitmaps = plot::BitmapInputs(
                plot::BitmapNames(log.bitmapsWritten()), QDir::currentPath(), QStringLiteral("a bitmap --data names"));
            inputs.insert(inputs.end(), bitmaps.begin(), bitmaps.end());
            // The pages follow from the log's header, as the view that
            // draws them counts them.
            int pages = 0;
            if (!pagesPrefix.isEmpty()) {
                plot::PlotView view(settings, 96);
                if (view.checkPageSetup(plot::defaultPrinterPage()) == plot::PageSetupResult::Ready)
                    pages = view.pagesOf(log.storedExtents()).value_or(0);
            }
            refused = refuseClashes(inputs, outputs) || refusePageClashes(pagesPrefix, pages, inputs, outputs);
            return !refused;
        });
        printMessages(prompter);
        if (refused)
            return 2;
        if (!result.ok()) {
            QString text = result.text();
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            std::fprintf(stderr, "error %d: %s\nline %d, section \"%s\", row %d, column %d\n", result.errorCode,
                         qPrintable(text.simplified()), result.lineNumber, qPrintable(result.section),
                         result.errorRow, result.errorColumn);
            return 1;
        }
        prompter.clear();
        if (!pngFile.isEmpty() || !pagesPrefix.isEmpty() || !wmfFile.isEmpty() || exports.any())
            return showPages(settings, outFile, pageNumber, pngFile, pagesPrefix, wmfFile, wmfMode, exports, inputs,
                             outputs);
    } catch (const base::Error& e) {
        printMessages(prompter);
        std::fprintf(stderr, "kernav-compile: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("kernav-compile");
}
