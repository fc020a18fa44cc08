/*
 * Reads a USGS DLG file in its ASCII form, with or without line ends, and writes either a drawing
 * of its line records or a text report of its header. RunDlgConversion checks the inputs, probes
 * the record format with DlgHasFixedRecords and calls convert. convert reads the header through
 * DlgReader and readHeader, then branches. The report path builds its text with DlgReportLines and
 * chooses where to save it; the drawing path walks the node and line records, looks each line's
 * codes up in the attribute table and writes pens and polylines. A failed read shows its message
 * and throws Stop, which convert turns into false, abandoning a partly written drawing.
 */
#include "viewer/import/tdlg_to_quarvex_object.h"

#include "viewer/import/askii_object.h"

#include "base/error.h"
#include "graphics/g_object.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/codepage.h"
#include "platform/ownfile.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace viewer {

namespace {

// ConvertDlgFile compares its output argument with this bare name to pick the report;
// DlgReportPath joins it to the current folder.
const QString ReportName = QStringLiteral("DLG.REP");

// A report of the program's own reads as the program writes one: a line
// (the DLG file's first), an empty line, "CD-ROM Format." and an empty
// line for fixed records, then the map name's label. Notes of the user's
// saved under the name do not begin so, and are not replaced unasked.
bool IsDlgReport(QByteArrayView head)
{
    // The first line may hold any text; only the CRLF that ends it is looked for, so a head
    // without any CRLF is never taken for a report.
    const qsizetype end = head.indexOf(QByteArrayView("\r\n"));
    if (end < 0)
        return false;
    // For a fixed-record report, rest is now "\r\nCD-ROM Format.\r\n\r\nMap Name ...". Stripping
    // the block leaves the same "\r\nMap Name" start that a report without it has. Changing the
    // labels or their order in DlgReportLines would make earlier reports look like the user's
    // files.
    QByteArrayView rest = head.sliced(end + 2);
    constexpr QByteArrayView CdRom("\r\nCD-ROM Format.\r\n");
    if (rest.startsWith(CdRom))
        rest = rest.sliced(CdRom.size());
    return rest.startsWith(QByteArrayView("\r\nMap Name ............................ "));
}

// Enough for any first line the DLG reader takes, and the labels after it.
const platform::OwnFileKind DlgReportKind{4096, &IsDlgReport};

// Stops the conversion: the message has been shown.
struct Stop {};

// Reads the records of one DLG file. A number that does not convert has
// been named by the tokenizer and the reading goes on with the value it
// gave (a "-" is the missing value, without a message). A file that ends
// inside a record, or a count the rest of the file cannot hold, stops it.
class DlgReader {
public:
    // Holds a reference only, so the askii_object must outlive the reader, as both locals in
    // convert do.
    DlgReader(askii_object& in) : m_in(in) {}

    void line()
    {
        m_in.NextLine();
    }
    int integer()
    {
        // The end is tested before the read because the read moves the position. Only a read that
        // began with nothing left can count as cut short.
        const bool cut = atEnd();
        const int v = m_in.NextInteger();
        check(cut);
        return v;
    }
    double real()
    {
        const bool cut = atEnd();
        const double v = m_in.NextReal();
        check(cut);
        return v;
    }
    // A count read from the file must fit what is left of it: every item
    // takes at least bytesEach bytes.
    void checkCount(double count, int bytesEach, const char* what)
    {
        // Unread bytes plus what remains of the current line, divided by the least size of one
        // item. With 1000 bytes left, a 20-character line and 4 bytes per coordinate pair, room is
        // 255, so a count of 300 fails. Counts stay double here so that a huge value from the file
        // is compared before any conversion to int.
        const double room = double(m_in.RemainingBytes() + m_in.CurrentLine().size()) / bytesEach;
        if (count < 0 || count > room)
            fail(QStringLiteral("The %1 count %2 does not fit the rest of the file.")
                     .arg(QLatin1String(what))
                     .arg(count, 0, 'f', 0));
    }
    [[noreturn]] void fail(const QString& message)
    {
        // Every failure leaves by Stop, so no caller of the reader goes on with a partly read
        // value.
        m_in.ReportError(message);
        throw Stop{};
    }

private:
    // No word is left on the current line and no line after it: a read now
    // finds the file cut short, and every read after it would too.
    bool atEnd() const
    {
        // A line of only blanks counts as empty; End() or zero remaining bytes both mean nothing
        // follows.
        return m_in.CurrentLine().trimmed().isEmpty() && (m_in.End() || m_in.RemainingBytes() == 0);
    }
    void check(bool cut)
    {
        // A read that began at the end but still succeeded goes on; one that began there and
        // failed ends the conversion.
        if (cut && !m_in.Ok())
            throw Stop{};  // the tokenizer has named the file and line
    }
    askii_object& m_in;
};

// Starts from the second line, whose fields are cut by columns. Two more lines are then taken, the
// header numbers are read from there, and the loop advances six lines. After that, each of the
// four corner lines is read in turn.
void readHeader(askii_object& in, DlgReader& r, DlgHeader& h)
{
    r.line();
    h.mapName = in.Columns(1, 40).trimmed();
    h.mapDate = in.Columns(42, 51).trimmed();
    h.mapScale = in.Columns(53, 60).trimmed();
    h.sectionalIndicator = in.Columns(64, 66).trimmed();
    r.line();
    r.line();
    h.level = r.integer();
    h.referenceSystem = r.integer();
    h.zone = r.integer();
    h.units = r.integer();
    // Kept as the word read rather than a number, since the report prints it as it stands.
    h.resolution = in.NextWord();
    h.transformationParameters = r.integer();
    h.accuracyRecords = r.integer();
    h.controlPoints = r.integer();
    h.categories = r.integer();
    for (int i = 5; i <= 10; ++i)
        r.line();
    // The corners fill the array in file order, and DlgReportLines labels them in that same order.
    for (DlgHeader::Corner& c : h.corners) {
        r.line();
        in.NextWord();  // the corner's label
        c.latitude = r.real();
        c.longitude = r.real();
        c.easting = r.real();
        c.northing = r.real();
    }
}

// Keeps the low 24 bits: -1, stored as 0xFFFFFFFF, becomes 0xFFFFFF.
std::uint32_t penColor(std::int32_t c)
{
    return std::uint32_t(c) & 0xFFFFFFu;
}

}  // namespace

int DlgCentralMeridian(int zone)
{
    // Zones 10 to 19 step 6 degrees from -123: zone 10 gives -123, zone 15 gives -93 and zone 19
    // gives -69. Every other zone gives -100.
    return zone >= 10 && zone <= 19 ? -123 + 6 * (zone - 10) : -100;
}

QString DlgReportPath()
{
    // Resolved against the process's current folder at call time, so the result follows any change
    // of that folder.
    return QDir::current().absoluteFilePath(ReportName);
}

QStringList DlgReportLines(const DlgHeader& h, bool fixedRecords)
{
    QStringList out;
    out << h.firstLine << QString();
    if (fixedRecords)
        out << QStringLiteral("CD-ROM Format.") << QString();
    out << QStringLiteral("Map Name ............................ ") + h.mapName
        << QStringLiteral("Map Date (original/photorevision) ... ") + h.mapDate
        << QStringLiteral("Map Scale ........................... 1:") + h.mapScale
        << QStringLiteral("Sectional Indicator ................. ") + h.sectionalIndicator
        << QStringLiteral("DLG Level ........................... DLG/") + QString::number(h.level)
        << (h.referenceSystem == 1 ? QStringLiteral("Ground Reference System ............. UTM")
                                   : QStringLiteral("Ground Reference System ............. unknown"))
        << QStringLiteral("Ground Reference Zone ............... ") + QString::number(h.zone)
        << QStringLiteral("Central Meridian (based on zone) .... ") + QString::number(DlgCentralMeridian(h.zone))
        << (h.units == 2 ? QStringLiteral("Ground Reference Units .............. METERS")
                         : QStringLiteral("Ground Reference Units .............. unknown"))
        << QStringLiteral("Resolution (0.001\") ................. ") + h.resolution
        << QStringLiteral("Transformation Parameters ........... ") + QString::number(h.transformationParameters)
        << QStringLiteral("Accuracy/Miscellaneous Records ...... ") + QString::number(h.accuracyRecords)
        << QStringLiteral("Control Points ...................... ") + QString::number(h.controlPoints)
        << QStringLiteral("Number Of Categories ................ ") + QString::number(h.categories) << QString()
        << QStringLiteral("Control Coordinates  Longitude  Latitude   Easting   Northing")
        << QStringLiteral("------------------- ----------- --------- --------- ----------");
    // Each label is 19 characters, matching the first dash group. The 12-wide longitude field
    // takes the separating space and the 11 dashes after it, and the other fields follow with one
    // space each.
    static const char* const names[4] = {" Southwest Corner  ", " Northwest Corner  ", " Northeast Corner  ",
                                         " Southeast Corner  "};
    for (int i = 0; i < 4; ++i) {
        const DlgHeader::Corner& c = h.corners[i];
        out << QString::fromLatin1(names[i]) +
                   QString::asprintf("%12.6f %9.6f %9.2f %10.2f", c.longitude, c.latitude, c.easting, c.northing);
    }
    return out;
}

bool DlgHasFixedRecords(const QString& input)
{
    QFile f(input);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file with neither CR nor LF in its first 255 bytes, including a short or empty one, counts
    // as fixed records. A file that cannot be opened reads as line-ended.
    const QByteArray head = f.read(255);
    return !head.contains('\r') && !head.contains('\n');
}

bool Tdlg_to_quarvex_object::convert(const QString& input, const QString& output, DlgOutput kind,
                                     const DlgImportSettings& settings, bool fixedRecords)
{
    // Reset so that a reused object reports only this run's counts and header.
    m_written = m_skipped = 0;
    m_header = DlgHeader{};
    kit::WriteStatusLine(QStringLiteral("Converting ") + input + QStringLiteral(" DLG file to ") + output +
                         QStringLiteral(" Quarvex format ..."));
    // The table is loaded before the DLG file is opened; when it fails to load, convert returns
    // false with nothing read.
    const std::optional<std::vector<DlgAttributeRow>> table = LoadDlgAttributeTable(settings.table);
    if (!table)
        return false;

    askii_object in;
    if (!in.Open(input))
        return false;
    // Set before the first read so the tokenizer splits records the same way from the start.
    in.FixedRecords = fixedRecords;
    DlgReader r(in);
    kit::WriteStatusLine(QStringLiteral("Reading DLG header data ..."));
    try {
        r.line();
        // The presence of "USGS" on the first line is the only test of the format.
        if (!in.CurrentLine().contains(QLatin1String("USGS"))) {
            platform::prompter().error(input + QStringLiteral(" is not a valid DLG file."));
            return false;
        }
        m_header.firstLine = in.CurrentLine().trimmed();
        // A Stop from here lands in the catch below, leaving m_header partly filled.
        readHeader(in, r, m_header);
    } catch (const Stop&) {
        return false;
    }

    if (kind == DlgOutput::Report) {
        // When OutputClash returns a message, the report path is one of the inputs; the message is
        // shown and nothing is written.
        if (const std::optional<QString> clash =
                kit::OutputClash({{QStringLiteral("the DLG file"), input}, {QStringLiteral("the attribute table"), settings.table}},
                                 {{QStringLiteral("The map information report"), output}})) {
            platform::prompter().error(*clash);
            return false;
        }
        QByteArray text;
        for (const QString& line : DlgReportLines(m_header, fixedRecords))
            text += platform::toWindows1252(line) + "\r\n";
        const QString what = QStringLiteral("the map information report");
        m_reportFile = output;
        m_reportTemporary = false;
        try {
            // Any path other than the default report path is handed straight to saveFile, with no
            // ownership test here.
            if (output != DlgReportPath()) {
                platform::saveFile(output, text, what);
            } else if (platform::isFreeOrOwnFile(output, DlgReportKind)) {
                // The report the program names itself sits in a folder of
                // the user's: an earlier report of its own is replaced.
                platform::saveOwnFile(output, {text}, what, DlgReportKind);
            } else if (platform::isFreeOrOwnFile(output)) {
                // A plain file of the user's: replaced only when the user
                // says so, else the report is shown from the program's own
                // temporary folder, from where Save As can place it.
                const platform::Answer answer = platform::prompter().ask(
                    QStringLiteral("The file %1 was not made by this program. Replace it with the map information "
                                   "report?\r\rNo shows the report without writing it there.")
                        .arg(output),
                    platform::Buttons::YesNo, QStringLiteral("Map Information"), platform::MessageKind::Warning);
                if (answer == platform::Answer::Yes) {
                    platform::saveOwnFile(output, {text}, what);
                } else {
                    // The temporary file is recorded, and m_reportTemporary tells the caller to
                    // remove it once it is shown.
                    m_reportFile = kit::MakeTempFileName(QStringLiteral("DLGr"));
                    m_reportTemporary = true;
                    platform::saveFile(m_reportFile, text, what);
                }
            } else {
                // A link, a folder, a file with a second name: said and kept.
                platform::saveOwnFile(output, {text}, what, DlgReportKind);
            }
        } catch (const base::Error& e) {
            // Only a temporary report is removed on failure; a file at the user's path is left to
            // the save calls.
            if (m_reportTemporary)
                QFile::remove(m_reportFile);
            platform::prompter().error(e.message());
            return false;
        }
        return true;
    }

    gfx::g_object out;
    out.FileName = output;
    // Keeps the low 24 bits, as penColor does for the table's colors.
    const std::uint32_t defaultColor = settings.color & 0xFFFFFFu;
    bool cancelled = false;
    try {
        out.OpenWrite();
        kit::WriteStatusLine(QStringLiteral("Reading DLG polyline data ..."));
        std::vector<double> xs, ys;
        for (;;) {
            r.line();
            // End() is tested after advancing, so the last line read is still handled on the
            // previous pass.
            if (in.End())
                break;
            // Upper-cased so that "n" and "l" match too. Lines of any other record, and
            // continuation lines, match neither and are passed over one at a time.
            const QString record = in.NextWordUpper();
            if (record == QLatin1String("N")) {
                // Node coordinates and one more integer are read only to reach the two counts.
                r.real();
                r.real();
                r.real();
                r.integer();
                const int links = r.integer();
                const int attributes = r.integer();
                // Each linked line id is taken as at least 2 bytes, a digit and a separator.
                r.checkCount(links, 2, "linked line");
                for (int i = 0; i < links; ++i) {
                    // Ids sit 12 to a line, so a new line is read at ids 0, 12 and 24; 30 links
                    // span 3 lines.
                    if (i % 12 == 0)
                        r.line();
                    r.integer();
                }
                // A node's attributes are not used; one line is passed over when its count is
                // positive.
                if (attributes > 0)
                    r.line();
            } else if (record == QLatin1String("L")) {
                for (int i = 0; i < 5; ++i)
                    r.integer();
                // Read as a real and rounded to the nearest whole number, so "12." or "12.0" both
                // give 12.
                const double pairCount = std::nearbyint(r.real());
                const int attributes = r.integer();
                r.integer();
                r.checkCount(pairCount, 4, "coordinate pair");
                // The conversion to int is made only after checkCount has bounded the value by the
                // file's size.
                const int pairs = int(pairCount);
                xs.clear();
                ys.clear();
                for (int i = 0; i < pairs; ++i) {
                    // Pairs sit three to a line, so new lines start at pairs 0, 3 and 6; 7 pairs
                    // span 3 lines.
                    if (i % 3 == 0)
                        r.line();
                    xs.push_back(r.real());
                    ys.push_back(r.real());
                }
                std::uint32_t color = defaultColor;
                std::int32_t width = settings.width;
                std::uint8_t style = settings.style;
                bool draw = true;
                // Only the first major and minor pair on the attribute line chooses the pen. A
                // line without attributes is drawn with the default pen.
                if (attributes > 0) {
                    r.line();
                    const int major = r.integer();
                    const int minor = r.integer();
                    if (const DlgAttributeRow* a = findDlgAttribute(*table, major, minor)) {
                        color = penColor(a->color);
                        width = a->width;
                        style = a->style;
                    } else {
                        draw = settings.plotUndefined;
                    }
                }
                // m_skipped counts only lines left out for undefined codes. A line with zero pairs
                // is neither written nor counted.
                if (!draw) {
                    ++m_skipped;
                } else if (pairs > 0) {
                    // The pen records are written before every polyline, even when they repeat the
                    // previous line's pen.
                    out.WritePenColor(color);
                    out.WritePenStyle(style);
                    out.WritePenWidth(width);
                    out.WritePolyline(0);
                    for (int i = 0; i < pairs; ++i)
                        out.WritePoint(xs[std::size_t(i)], ys[std::size_t(i)]);
                    out.WriteEndList();
                    ++m_written;
                }
            }
            // Progress is the fraction of bytes consumed; the size test avoids a division by zero
            // on an empty file.
            if (in.FileSize() > 0)
                kit::ShowProgress(double(in.FileSize() - in.RemainingBytes()) / double(in.FileSize()));
            if (kit::CheckCancel()) {
                cancelled = true;
                break;
            }
        }
        if (cancelled) {
            // Abandoned rather than closed, so a cancelled run leaves no drawing behind.
            out.Abandon();
            return false;
        }
        out.WriteHeader();
        out.Close();
    } catch (const Stop&) {
        out.Abandon();
        return false;
    } catch (const base::Error& e) {
        out.Abandon();
        // A message already shown is not repeated; otherwise it passes through in.errorText before
        // being shown.
        if (!e.shown())
            platform::prompter().error(in.errorText(e.message()));
        return false;
    }
    return true;
}

bool ConvertDlgFile(const QString& input, const QString& output, std::uint8_t defaultStyle, int defaultWidth,
                    std::uint32_t defaultColor, bool plotUndefined, bool fixedRecords, const QString& table)
{
    DlgImportSettings s;
    s.style = defaultStyle;
    s.width = defaultWidth;
    s.color = defaultColor;
    s.plotUndefined = plotUndefined;
    s.table = table;
    Tdlg_to_quarvex_object c;
    // The comparison is exact: "dlg.rep", or a path that ends in DLG.REP, goes the drawing way.
    if (output == ReportName)
        return c.convert(input, DlgReportPath(), DlgOutput::Report, s, fixedRecords);
    return c.convert(input, output, DlgOutput::Drawing, s, fixedRecords);
}

bool RunDlgConversion(const QString& dlgFile, const QString& output, DlgOutput kind,
                      const DlgImportSettings& settings, DlgReportPlace* report)
{
    // The checks run in order (empty name, missing DLG file, missing table), and the first that
    // fails shows its message.
    if (dlgFile.isEmpty()) {
        platform::prompter().error(
            QStringLiteral("The Ondrel program was not able to perform the requested operation because the DLG file "
                           "name has not been specified.  Please use the \"Open\" option to designate the "
                           "appropriate DLG file that is to be processed before attempting to create maps or "
                           "reports."),
            QStringLiteral("Error"));
        return false;
    }
    if (!QFileInfo(dlgFile).isFile()) {
        platform::prompter().error(QStringLiteral("DLG file (") + dlgFile + QStringLiteral(") does not exist."),
                                   QStringLiteral("Error"));
        return false;
    }
    if (!QFileInfo(settings.table).isFile()) {
        platform::prompter().error(QStringLiteral("The DLG attribute table (") + settings.table +
                                   QStringLiteral(") is missing and is required by this program."));
        return false;
    }
    kit::WriteStatusLine(QStringLiteral("Scanning ") + dlgFile + QStringLiteral(" to determine format."));
    // The format is probed by a separate open before convert opens the file again.
    const bool fixed = DlgHasFixedRecords(dlgFile);
    Tdlg_to_quarvex_object c;
    const bool ok = c.convert(dlgFile, output, kind, settings, fixed);
    // The status line is hidden after success and failure alike.
    kit::HideStatus();
    // Filled only on success. For a drawing, the fresh object gives an empty file and false.
    if (ok && report)
        *report = {c.reportFile(), c.reportIsTemporary()};
    return ok;
}

}  // namespace viewer
