/*
 * Turns the program's first argument and a batch command file into TCommands fields, reports them,
 * and hands them on to the settings. ClassifyCommandLine stores the argument in commandArgument,
 * and ParseCommandFile later opens that file. Each line of the file goes through ParseCommand,
 * whose keyword handlers set a value together with its matching ...Given flag. ReportLines and
 * ApplySettings read those flags to tell given values from defaults. WriteReport checks the report
 * path against every file the run reads before creating it, and ApplyDepths falls back on the data
 * file's setup depths when TOP or BOTTOM was not given.
 */
#include "plotter/batch/tcommands.h"

#include "plotter/datafile/dialogrules.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "platform/filenames.h"
#include "platform/prompter.h"
#include "plotter/batch/ioerrorcode.h"
#include "plotter/compiler/databitmaps.h"
#include "plotter/datafile/filetext.h"
#include "plotter/datafile/logedsettings.h"
#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <array>
#include <charconv>

namespace plot {

namespace {

// A path as written in the file: blanks around it and one pair of enclosing
// quotes go; a "\" of an old file is a folder separator.
QString cleanPath(const QString& text)
{
    QString p = text.trimmed();
    // The size test keeps a lone '"' from counting as both the opening and the closing quote. Only
    // a pair at both ends is removed, so text with a single quote at one end keeps it.
    if (p.size() >= 2 && p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"')))
        p = p.mid(1, p.size() - 2);
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// Reads with the C locale, so "1.5" is read the same whatever the user's locale. Blanks around the
// number are allowed, and the double is narrowed to float.
std::optional<float> number(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return float(v);
}

// Only the first character counts, case-blind: "Yes", "true" and "y" give true, and "No" and "F"
// give false. Empty text, any other letter or a leading blank (" Y") gives no value, which
// ParseCommand reports.
std::optional<bool> flag(const QString& text)
{
    const QChar c = text.isEmpty() ? QChar() : text.at(0).toUpper();
    if (c == QLatin1Char('T') || c == QLatin1Char('Y'))
        return true;
    if (c == QLatin1Char('F') || c == QLatin1Char('N'))
        return false;
    return std::nullopt;
}

// The shortest text that reads back as the same float.
QString numberText(float v)
{
    // With no format given, to_chars writes the shortest form that reads back exactly, and 32
    // bytes hold any float. For example, 20.0f gives "20" and 0.1f gives "0.1".
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return QString::fromLatin1(buf.data(), int(res.ptr - buf.data()));
}

QString yesNo(bool v)
{
    return v ? QStringLiteral("Y") : QStringLiteral("N");
}

}  // namespace

// commandArgument takes the first argument before any test, so it holds it even when -1 is
// returned. The keyword test is case-blind: "batch=cmd.txt" gives 0 with commandArgument
// "cmd.txt", because mid(6) drops the six characters of "BATCH=". Without the keyword, 1 is
// returned only for an existing file.
int TCommands::ClassifyCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return -1;
    commandArgument = arguments.front();
    if (commandArgument.toUpper().startsWith(QStringLiteral("BATCH="))) {
        commandArgument = commandArgument.mid(6);
        return 0;
    }
    return QFileInfo(commandArgument).isFile() ? 1 : -1;
}

std::optional<QString> TCommands::ParseCommand(const QString& line)
{
    // upper is used only to match keywords; values are cut from line itself, so paths keep their
    // case. Keywords are tried as prefixes in the order below, and the first match wins.
    const QString upper = line.toUpper();
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(':')))
        return std::nullopt;
    // Everything after the keyword, untrimmed. For "SCALE= 20" this is " 20", and number trims it.
    auto value = [&](const char* keyword) { return line.mid(int(qstrlen(keyword))); };
    // On a bad value neither given nor out changes, so an earlier valid line with the same keyword
    // stays in force. A later valid line overrides it.
    auto numberField = [&](const char* keyword, bool& given, float& out) -> std::optional<QString> {
        const QString text = value(keyword);
        const std::optional<float> v = number(text);
        if (!v)
            return QStringLiteral("Invalid floating point value: ") + text;
        given = true;
        out = *v;
        return std::nullopt;
    };
    auto flagField = [&](const char* keyword, bool& given, bool& out) -> std::optional<QString> {
        const QString text = value(keyword);
        const std::optional<bool> v = flag(text);
        if (!v)
            return QStringLiteral("Invalid boolean value: ") + text;
        given = true;
        out = *v;
        return std::nullopt;
    };
    // out is overwritten even when the file is missing while given turns false. A bad DATAFILE=
    // line after a good one therefore clears dataFileGiven and leaves the missing path in
    // dataFile.
    auto fileField = [&](const char* keyword, bool& given, QString& out,
                         const char* missing) -> std::optional<QString> {
        out = cleanPath(value(keyword));
        given = QFileInfo(out).isFile();
        if (!given)
            return QLatin1String(missing) + out;
        // Loading the data file moves the current folder to its own.
        out = platform::absoluteFileName(out);
        return std::nullopt;
    };

    if (upper.startsWith(QStringLiteral("DATAFILE=")))
        return fileField("DATAFILE=", dataFileGiven, dataFile, "Data file doesn't exist: ");
    if (upper.startsWith(QStringLiteral("FORMATFILE=")))
        return fileField("FORMATFILE=", formatFileGiven, formatFile, "Format file doesn't exist: ");
    // The path is not checked here; WriteReport tests it against the run's inputs.
    if (upper.startsWith(QStringLiteral("DEBUG="))) {
        reportWanted = true;
        reportFile = platform::absoluteFileName(cleanPath(value("DEBUG=")));
        return std::nullopt;
    }
    if (upper.startsWith(QStringLiteral("SCALE="))) {
        // Read into locals first, so a number that fails scaleProblem leaves scale and scaleGiven
        // as they were.
        float given = 0;
        bool read = false;
        if (auto problem = numberField("SCALE=", read, given))
            return problem;
        if (auto problem = scaleProblem(given))
            return QStringLiteral("Invalid scale: ") + value("SCALE=") + QStringLiteral(". ") + *problem;
        scaleGiven = true;
        scale = given;
        return std::nullopt;
    }
    if (upper.startsWith(QStringLiteral("PATTERN=")))
        return numberField("PATTERN=", patternGiven, patternDensity);
    if (upper.startsWith(QStringLiteral("INCHES=")))
        return flagField("INCHES=", inchesGiven, inches);
    if (upper.startsWith(QStringLiteral("HEADER=")))
        return flagField("HEADER=", headerGiven, headerOnEveryPage);
    if (upper.startsWith(QStringLiteral("MARGIN=")))
        return numberField("MARGIN=", marginGiven, margin);
    if (upper.startsWith(QStringLiteral("TOP=")))
        return numberField("TOP=", topGiven, topDepth);
    if (upper.startsWith(QStringLiteral("BOTTOM=")))
        return numberField("BOTTOM=", bottomGiven, bottomDepth);
    // There is no "=" here: any line that starts with DISPLAY, whatever follows it, turns display
    // on.
    if (upper.startsWith(QStringLiteral("DISPLAY"))) {
        display = true;
        return std::nullopt;
    }
    // The message shows the whole line upper-cased.
    return QStringLiteral("Invalid command: ") + upper;
}

bool TCommands::ParseCommandFile()
{
    // commandArgument must already hold the file name that ClassifyCommandLine cut from "BATCH=".
    QFile f(commandArgument);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::prompter().error(QStringLiteral("I/O Error %1: Unable to find or open [%2].")
                                       .arg(openErrorCode(commandArgument))
                                       .arg(commandArgument));
        return false;
    }
    bool allAccepted = true;
    while (!f.atEnd()) {
        QByteArray raw = f.readLine();
        // Strips any run of CR and LF at the end, so files with DOS or Unix line endings read
        // alike.
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        // A rejected line is reported and the loop goes on, so the lines after it still apply.
        if (const std::optional<QString> problem = ParseCommand(fromFileText(raw))) {
            platform::prompter().error(*problem);
            allAccepted = false;
        }
    }
    return allAccepted;
}

QStringList TCommands::ReportLines(const QString& commandLine, const TLogEdSettings& settings) const
{
    QStringList r;
    r << QStringLiteral("Batch File = ") + commandLine;
    // 13 is the length of "Batch File = ", so the dashes run under the whole first line; "cmd.txt"
    // gives 20 dashes.
    r << QString(13 + commandLine.size(), QLatin1Char('-'));
    // The data file is always listed. TOP, BOTTOM and DISPLAY have no default lines in the second
    // block.
    r << QStringLiteral("Data Filename   =  ") + dataFile;
    if (formatFileGiven)
        r << QStringLiteral("Format Filename =  ") + formatFile;
    if (topGiven)
        r << QStringLiteral("Top Depth       =  ") + numberText(topDepth);
    if (bottomGiven)
        r << QStringLiteral("Bottom Depth    =  ") + numberText(bottomDepth);
    if (scaleGiven)
        r << QStringLiteral("Scale           =  ") + numberText(scale);
    if (inchesGiven)
        r << QStringLiteral("Inches          =  ") + yesNo(inches);
    if (headerGiven)
        r << QStringLiteral("Header          =  ") + yesNo(headerOnEveryPage);
    if (marginGiven)
        r << QStringLiteral("Header Margin   =  ") + numberText(margin);
    if (patternGiven)
        r << QStringLiteral("Pattern Density =  ") + numberText(patternDensity);
    if (display)
        r << QStringLiteral("DISPLAY");
    r << QString() << QStringLiteral("Kernavo Default Settings Used") << QStringLiteral("-----------------------------");
    if (!formatFileGiven)
        r << QStringLiteral("Format File     - ") + settings.formatFile;
    if (!scaleGiven)
        r << QStringLiteral("Scale           - ") + numberText(settings.scale);
    if (!headerGiven)
        r << QStringLiteral("Header          - ") + yesNo(settings.headerOnEveryPage);
    if (!marginGiven)
        r << QStringLiteral("Header Margin   - ") + numberText(settings.headerMargin);
    if (!inchesGiven)
        r << (settings.unitsInches ? QStringLiteral("Units           - Inches")
                                   : QStringLiteral("Units           - Centimeters"));
    if (!patternGiven)
        r << QStringLiteral("Pattern Density - ") + numberText(settings.patternDensityFactor);
    return r;
}

void TCommands::WriteReport(const QString& commandLine, const TLogEdSettings& settings) const
{
    // The report is written before the data file is read: over any file
    // the run reads, it would destroy it unread. That is also every bitmap
    // the data file names (the compile reads them, and so does every
    // drawing of its log), and the program's own files.
    std::vector<kit::NamedFile> inputs = {
        {QStringLiteral("the batch command file"), commandArgument},
        {QStringLiteral("the data file"), dataFile},
        {QStringLiteral("the format file"), formatFileGiven ? formatFile : settings.formatFile},
        {QStringLiteral("the keyword file"), settings.keywordFile},
        {QStringLiteral("the pattern library"), settings.patternLibrary},
        {QStringLiteral("the symbol library"), settings.symbolLibrary}};
    // Bitmaps are collected only when DATAFILE= named an existing file.
    if (dataFileGiven)
        for (kit::NamedFile& bitmap : DataFileBitmapInputs(dataFile, QStringLiteral("a bitmap the data file names")))
            inputs.push_back(std::move(bitmap));
    for (kit::NamedFile& own : kit::ProgramFolderInputs())
        inputs.push_back(std::move(own));
    // When the report path matches any input, the run stops before anything is opened for writing.
    if (const std::optional<QString> clash =
            kit::OutputClash(inputs, {{QStringLiteral("the report (DEBUG=)"), reportFile}}))
        throw base::Error(*clash);
    platform::OutputFile f(reportFile);
    if (!f.open(QIODevice::WriteOnly))
        throw base::IoError(base::IoError::AccessDenied, reportFile,
                           QStringLiteral("Unable to create the report file [%1].").arg(reportFile));
    // The lines are joined with CRLF and end with one more, then converted by toFileText.
    const QByteArray bytes = toFileText(ReportLines(commandLine, settings).join(QStringLiteral("\r\n"))
                                        + QStringLiteral("\r\n"));
    // Both a short write and a failed commit throw.
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw base::IoError(base::IoError::WriteFailed, reportFile,
                           QStringLiteral("Unable to write the report file [%1].").arg(reportFile));
}

// Only fields whose ...Given flag is set are copied. Depths are left to ApplyDepths, and display
// and the report do not go into settings.
void TCommands::ApplySettings(TLogEdSettings& settings) const
{
    if (scaleGiven)
        settings.scale = scale;
    if (headerGiven)
        settings.headerOnEveryPage = headerOnEveryPage;
    if (marginGiven)
        settings.headerMargin = margin;
    if (inchesGiven)
        settings.unitsInches = inches;
    if (patternGiven)
        settings.patternDensityFactor = patternDensity;
    if (formatFileGiven)
        settings.formatFile = formatFile;
}

void TCommands::ApplyDepths(TLogEdSettings& settings, const QString& setupTop, const QString& setupBottom) const
{
    // Each depth is chosen on its own: TOP=100 given with a setup bottom of "2500" gives top 100
    // and bottom 2500. A setup value such as "abc" leaves that depth as it was.
    if (topGiven)
        settings.topDepth = topDepth;
    else if (const std::optional<float> v = number(setupTop))
        settings.topDepth = *v;
    if (bottomGiven)
        settings.bottomDepth = bottomDepth;
    else if (const std::optional<float> v = number(setupBottom))
        settings.bottomDepth = *v;
}

}  // namespace plot
